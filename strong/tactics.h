// The strong brain's tactics suite: positions from its matches where the side to move wins
// by continuous fours, wins by fours and threes, or has one move only that stops the
// opponent's win by threats. Each comes with the moves that solve it, found by trying
// every candidate with the threat solver and checked by hand on a sample. The side to
// move is the one the stone counts say (X when they are equal).
#pragma once

#include <cstdint>
#include <span>

namespace pentad::strong {

enum TacticKind : uint8_t { TACTIC_WIN_BY_FOURS, TACTIC_WIN_BY_THREATS, TACTIC_ONLY_DEFENCE };

struct Tactic {
    const char* name;
    TacticKind kind;
    const char* stones;   // "X9,9 O10,10 ...": column,row of every stone
    const char* answers;  // the moves that solve it, "x,y x,y ..."
};

std::span<const Tactic> tactics_suite();

// The stones as Board::set_position takes them (0 empty, 1 X, 2 O) and the side to move.
// Returns false for a malformed entry.
bool tactic_position(const Tactic& t, uint8_t stones[400], int& side_to_move);

// Whether cell (20 * row + column) is among the answers.
bool tactic_answer(const Tactic& t, int cell);

}  // namespace pentad::strong
