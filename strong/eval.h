// The static evaluation: the trained tables (strong/weights.h) summed over the empty
// cells, which the board keeps, and the table over the threats each side holds. With the
// weights' two_ply, the sums are the mean of the position's and of the position before
// the last play, both read with the side to move as the side to move: a move's effect on
// the cells around it is then counted half, which keeps the value of a shallow search
// from swinging with the ply.
#pragma once

#include "strong/board.h"

namespace pentad::strong {

// Values are in units of which VALUE_PER_LOGIT make one unit of the logistic: a value v
// means the side to move wins with about 1 / (1 + exp(-v / VALUE_PER_LOGIT)).
constexpr double VALUE_PER_LOGIT = 200.0;

// From the side to move's point of view, within +-EVAL_LIMIT.
Value evaluate(const Board& b);

// The board-wide table's index for the side to move us.
int threat_mask(const Board& b, int us);

// The strongest threat side has anywhere, THREAT_NONE when none.
Threat best_threat(const Board& b, int side);

}  // namespace pentad::strong
