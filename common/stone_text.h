// Positions written as compact text, "X7,9 O6,8 X8,8": a stone is its letter (X or O),
// its column, a comma and its row; the stones stand in the order they were played,
// separated by spaces. The developer tool's bench positions and the tests are written so.
#pragma once

#include <vector>

#include "common/types.h"

namespace pentad {

struct TextStone {
    int side;  // SIDE_X or SIDE_O
    int cell;  // 20 * row + column
};

// The stones of text, in order. False for anything else (another letter, a coordinate
// off the board, a missing comma or number); stones then holds those read before it.
bool parse_stone_text(const char* text, std::vector<TextStone>& stones);

// The board letters of the stones of text: 'X' and 'O' on their cells, '-' elsewhere.
// False as parse_stone_text.
bool stone_text_letters(const char* text, char letters[CELLS]);

}  // namespace pentad
