#include "strong/eval.h"

#include <algorithm>

namespace pentad::strong {

const ThreatWeights& default_threat_weights() {
    static const ThreatWeights w = {
        // none o2 three o2x2 3+  o3  o3+  3x3  four 4+  4-3   win4  five
        {0, 0, 0, 8, 8, 20, 40, 320, 8, 30, 1200, 3000, 6000},
        {0, 0, 0, 0, 0, 10, 20, 160, 4, 15, 300, 200, 400},
        20,
    };
    return w;
}

Threat best_threat(const Board& b, int side) {
    for (int t = THREATS - 1; t > THREAT_NONE; --t)
        if (b.count(side, static_cast<Threat>(t))) return static_cast<Threat>(t);
    return THREAT_NONE;
}

Value evaluate(const Board& b, const ThreatWeights& w) {
    const int us = b.side_to_move(), them = other(us);
    Value v = b.value_sum(us) - b.value_sum(them) + w.tempo;
    v += w.own[best_threat(b, us)] - w.their[best_threat(b, them)];
    return std::clamp(v, -EVAL_LIMIT, EVAL_LIMIT);
}

}  // namespace pentad::strong
