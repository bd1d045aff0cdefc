// The opening book: the eight board symmetries and the lookup with a sliding window.
#pragma once

#include "common/engine.h"

namespace pentad {

int rotate_cell(int cell);
int flip_cell(int cell);
// T_t for t = 0..7, the inverse of T_-t for t = -1..-7; -1 for any other t.
int transform_cell(int cell, int t);
// The book's answer to the game of game_record (entry 0 the number of stones, then the X
// stones at the odd places and the O stones at the even ones) in the book's bytes; -1
// when the book has none.
int16_t book_lookup(const uint8_t* book, int book_size, const int16_t* game_record);
// The same in the engine's book (none when the program lacks the block).
inline int16_t book_lookup(const Engine& e) {
    return e.tables.book ? book_lookup(e.tables.book, e.tables.book_size, e.game.game_record) : -1;
}

}  // namespace pentad
