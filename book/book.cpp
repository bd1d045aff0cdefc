// Opening book (stub until built).
#include "book/book.h"
namespace pentad {
int rotate_cell(int c) { return c; }
int flip_cell(int c) { return c; }
int transform_cell(int c, int) { return c; }
void load_book(Engine&) {}
int16_t book_lookup(Engine&) { return -1; }
}  // namespace pentad
