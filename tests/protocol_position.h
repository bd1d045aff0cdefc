// Test support: one position written for both protocols, as the board file text
// ('x' Pentad's stones, 'o' the opponent's, "-" elsewhere, 20 lines) and as the pipe's
// BOARD command with its lines and DONE.
#pragma once

#include <string>
#include <vector>

namespace pentad::test {

struct PlacedStone {
    int x, y, who;  // who: 1 Pentad's, 2 the opponent's
};

inline std::string board_file_text(const std::vector<PlacedStone>& stones) {
    std::string board(20 * 21, '-');
    for (int y = 0; y < 20; ++y) board[21 * y + 20] = '\n';
    for (const PlacedStone& s : stones) board[21 * s.y + s.x] = s.who == 1 ? 'x' : 'o';
    return board;
}

inline std::string board_command(const std::vector<PlacedStone>& stones) {
    std::string text = "BOARD\n";
    for (const PlacedStone& s : stones)
        text += std::to_string(s.x) + "," + std::to_string(s.y) + "," + std::to_string(s.who) + "\n";
    return text + "DONE\n";
}

}  // namespace pentad::test
