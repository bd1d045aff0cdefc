// The opening book: the eight board symmetries and the lookup with a sliding window.
#pragma once

#include "common/engine.h"

namespace pentad {

int rotate_cell(int cell);
int flip_cell(int cell);
// T_t for t = 0..7, the inverse of T_-t for t = -1..-7; -1 for any other t.
int transform_cell(int cell, int t);
// Copies the "japanese" block into e.book (no block: no book).
void load_book(Engine& e);
int16_t book_lookup(Engine& e);

}  // namespace pentad
