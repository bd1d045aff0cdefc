#include "strong/eval.h"

#include <algorithm>

namespace pentad::strong {

const EvalTerms& default_eval_terms() {
    // Rows: shape counts of the side to move and of the opponent (none, one, open one, two,
    // open two x1/x2/x3, three, open three x1/x2, four, open four, five), threat counts of
    // each (none, open two, three, two open twos, three plus, open three, open three plus,
    // double three, four, four plus, four-three, winning four, five), the strongest threat
    // of each, and the tempo. Lines of no shape and cells of no threat carry no weight.
    static const EvalTerms w = {
        {0, -17, -17, 8, 0, 6, -14, 54, 26, 22, 81, 0, 0},
        {0, 14, 18, -1, 0, -20, 5, -58, -26, -17, -122, -59, 0},
        {0, -59, 31, -14, 19, 16, 27, 1, 41, 36, 3, 0, 0},
        {0, 72, -36, 25, -14, -4, -26, -1, -57, -52, -11, -60, 0},
        {0, -4, 0, -1, 0, -3, 0, -4, -5, 13, 3, 0, 0},
        {0, 2, 0, 2, -1, 4, -1, 3, 14, 10, -4, -30, 0},
        0,
    };
    return w;
}

Threat best_threat(const Board& b, int side) {
    for (int t = THREATS - 1; t > THREAT_NONE; --t)
        if (b.count(side, static_cast<Threat>(t))) return static_cast<Threat>(t);
    return THREAT_NONE;
}

Value evaluate(const Board& b, const EvalTerms& w) {
    const int us = b.side_to_move(), them = other(us);
    Value v = w.tempo + w.best_us[best_threat(b, us)] + w.best_them[best_threat(b, them)];
    for (int s = SHAPE_ONE; s < SHAPES; ++s)
        v += w.shape_us[s] * b.shape_count(us, Shape(s)) + w.shape_them[s] * b.shape_count(them, Shape(s));
    for (int t = THREAT_OPEN_TWO; t < THREATS; ++t)
        v += w.threat_us[t] * b.count(us, Threat(t)) + w.threat_them[t] * b.count(them, Threat(t));
    return std::clamp(v, -EVAL_LIMIT, EVAL_LIMIT);
}

}  // namespace pentad::strong
