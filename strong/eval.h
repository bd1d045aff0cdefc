// The static evaluation: the difference of the two sides' summed cell values, plus a
// term for the strongest threat each side could make next, the side to move's worth
// more because it moves first.
#pragma once

#include "strong/board.h"

namespace pentad::strong {

struct ThreatWeights {
    int16_t own[THREATS];    // the side to move's strongest threat
    int16_t their[THREATS];  // the opponent's
    int16_t tempo;
};

const ThreatWeights& default_threat_weights();

// From the side to move's point of view, within +-EVAL_LIMIT.
Value evaluate(const Board& b, const ThreatWeights& w = default_threat_weights());

// The strongest threat side has anywhere, THREAT_NONE when none.
Threat best_threat(const Board& b, int side);

}  // namespace pentad::strong
