// The static evaluation: a weighted sum over what the board keeps of the two sides, the
// side to move's and the opponent's weighed apart (the side to move plays first): how
// many lines of the empty cells have each shape, how many empty cells carry each threat,
// and the strongest threat of each side. The weights are fitted to the results of match
// games (a logistic fit of the value to the game's outcome).
#pragma once

#include "strong/board.h"

namespace pentad::strong {

struct EvalTerms {
    int16_t shape_us[SHAPES], shape_them[SHAPES];
    int16_t threat_us[THREATS], threat_them[THREATS];
    int16_t best_us[THREATS], best_them[THREATS];
    int16_t tempo;
};

const EvalTerms& default_eval_terms();

// From the side to move's point of view, within +-EVAL_LIMIT.
Value evaluate(const Board& b, const EvalTerms& w = default_eval_terms());

// The strongest threat side has anywhere, THREAT_NONE when none.
Threat best_threat(const Board& b, int side);

}  // namespace pentad::strong
