/*
 * Turns the board's running sums and threat counts into a clamped score for the side to move,
 * without scanning cells.
 */
#include "strong/eval.h"

#include <algorithm>

namespace pentad::strong {

namespace {

// The position here is the bit number that indexes the mask weights, so reordering would pair
// weights with wrong threats; a win-four and an open three alone give 1 + 64 = 65.
constexpr Threat BIT_THREAT[THREAT_BITS] = {THREAT_WIN_FOUR,  THREAT_FOUR_THREE,      THREAT_FOUR_PLUS, THREAT_FOUR,
                                            THREAT_DOUBLE_THREE, THREAT_OPEN_THREE_PLUS, THREAT_OPEN_THREE};

int side_bits(const Board& b, int side) {
    int bits = 0;
    for (int k = 0; k < THREAT_BITS; ++k) bits |= (b.count(side, BIT_THREAT[k]) > 0) << k;
    return bits;
}

int32_t sums_value(const EvalSums& s, int us, int stones) {
    const int p = phase_of(stones);
    return s.own[p][us] - s.their[p][other(us)] + s.pair[p][us];
}

}  // namespace

int threat_mask(const Board& b, int us) { return side_bits(b, us) | side_bits(b, other(us)) << THREAT_BITS; }

Threat best_threat(const Board& b, int side) {
    for (int t = THREATS - 1; t > THREAT_NONE; --t)
        if (b.count(side, static_cast<Threat>(t))) return static_cast<Threat>(t);
    return THREAT_NONE;
}

Value evaluate(const Board& b) {
    const Weights& w = b.weights();
    const int us = b.side_to_move();
    int32_t v = sums_value(b.sums(), us, b.stones());
    if (w.two_ply) v = (v + sums_value(b.sums_before(), us, b.stones_before())) / 2;
    // Only the sums carry CELL_SCALE, so the mask weight joins after the division.
    v = v / CELL_SCALE + w.mask[threat_mask(b, us)];
    return std::clamp<int32_t>(v, -EVAL_LIMIT, EVAL_LIMIT);
}

}  // namespace pentad::strong
