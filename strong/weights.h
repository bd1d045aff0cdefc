// The strong brain's trained tables: what each combination of a cell's four shapes is
// worth to the evaluation and to the move ordering, for the side to move and for the
// opponent apart, what a cell's pair of threats (one of each side) adds, and a table over
// the threats each side holds somewhere on the board. They are fitted by the project's
// trainer (pentad-tool fit-eval) and embedded as the text resource "strong_weights";
// read once per process and shared read only.
#pragma once

#include <cstdint>
#include <string>

#include "strong/patterns.h"

namespace pentad::strong {

// The threats of one side that the board-wide table reads, a bit each.
enum ThreatBit : uint8_t {
    HAS_WIN_FOUR,
    HAS_FOUR_THREE,
    HAS_FOUR_PLUS,
    HAS_FOUR,
    HAS_DOUBLE_THREE,
    HAS_OPEN_THREE_PLUS,
    HAS_OPEN_THREE,
    THREAT_BITS
};
constexpr int THREAT_MASKS = 1 << (2 * THREAT_BITS);  // the side to move's bits, then the opponent's

// own, their and pair are in 1/CELL_SCALE of a value unit: hundreds of cells share a
// combination, so whole units would round their sum far off.
constexpr int CELL_SCALE = 64;

// The cell tables come in two phases: the opening and early middle game, while fewer than
// LATE_STONES stones are on the board, and the rest of the game. What a shape is worth
// changes as the board fills; one table for both fitted the games clearly worse.
constexpr int PHASES = 2;
constexpr int LATE_STONES = 14;
constexpr int phase_of(int stones) { return stones >= LATE_STONES ? 1 : 0; }

struct Weights {
    // Evaluation, from the side to move's view: own[p][c] for every empty cell whose
    // combination is c for the side to move, minus their[p][c] for the opponent's, p
    // the position's phase.
    int16_t own[PHASES][COMBOS];
    int16_t their[PHASES][COMBOS];
    int16_t pair[PHASES][THREATS][THREATS];  // [side to move's threat][opponent's] on one empty cell
    int16_t mask[THREAT_MASKS];  // in value units
    // Move ordering: a cell's score for the side to move.
    int16_t order_own[COMBOS];
    int16_t order_their[COMBOS];
    // Whether the value is the mean of the position's and of the one a ply before (both
    // from the side to move's view).
    bool two_ply = false;
};

// The embedded tables.
const Weights& default_weights();

// Reads weights in the resource's text format: lines "NAME COUNT" followed by COUNT
// whole numbers (white space between them), for the names own, their, pair, mask,
// order_own, order_their, and "two_ply 0|1"; '#' starts a comment to the line's end.
// Returns an empty string, or what is wrong.
std::string parse_weights(const char* text, std::size_t size, Weights& out);

// The same text for w (the trainer writes it; tests read it back).
std::string format_weights(const Weights& w, const std::string& header);

}  // namespace pentad::strong
