// Test support for the strong brain: positions drawn as pictures. Rows of 'X' (the side
// that moved first, side 0), 'O' and '.', the top-left character at (x0, y0) of the board.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "strong/board.h"

namespace pentad::test {

struct Picture {
    std::initializer_list<const char*> rows;
    int x0 = 0, y0 = 0;
};

// Per cell 0, 1 (X) or 2 (O), as Board::set_position takes them.
inline void picture_stones(const Picture& p, uint8_t stones[strong::CELLS]) {
    for (int c = 0; c < strong::CELLS; ++c) stones[c] = 0;
    int y = p.y0;
    for (const char* row : p.rows) {
        for (int x = p.x0; *row; ++row, ++x)
            if (*row == 'X' || *row == 'O') stones[20 * y + x] = *row == 'X' ? 1 : 2;
        ++y;
    }
}

// The board of the picture; the side to move is the one the stone counts expect (X when
// they are equal) unless given.
inline std::unique_ptr<strong::Board> picture_board(const Picture& p, int side_to_move = -1) {
    uint8_t stones[strong::CELLS];
    picture_stones(p, stones);
    int x = 0, o = 0;
    for (uint8_t s : stones) x += s == 1, o += s == 2;
    auto b = std::make_unique<strong::Board>();
    b->set_position(stones, side_to_move >= 0 ? side_to_move : x == o ? 0 : 1);
    return b;
}

// The stones as the pipe brain gives them: 1 the side to move's, 2 the opponent's.
inline void picture_pipe_board(const Picture& p, uint8_t board[strong::CELLS]) {
    uint8_t stones[strong::CELLS];
    picture_stones(p, stones);
    int x = 0, o = 0;
    for (uint8_t s : stones) x += s == 1, o += s == 2;
    const uint8_t own = x == o ? 1 : 2;
    for (int c = 0; c < strong::CELLS; ++c) board[c] = stones[c] == 0 ? 0 : stones[c] == own ? 1 : 2;
}

inline strong::Sq sq(int x, int y) { return strong::make_sq(x, y); }

inline std::string sq_name(strong::Sq s) {
    return s == strong::NO_SQ ? "none" : std::to_string(strong::sq_x(s)) + "," + std::to_string(strong::sq_y(s));
}

}  // namespace pentad::test
