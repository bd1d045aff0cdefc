// The opening book compiler: reads the book source (resources/book.txt) and
// produces the bytes of the "japanese" block, or the list of rejected lines.
//
// Source format, one position per line:
//   X c,r c,r ... O c,r c,r ... -> c,r
// c,r are window column and row, 0..14. X has as many stones as O (X to move);
// the stones of a colour may come in any order. "#" starts a comment that runs to
// the end of the line; blank lines are ignored.
//
// Compiled record: length L = stones + 1, the stones (X, O, X, O, ..., each colour in
// row-major order), the answer; a cell byte is 16 * (row + 1) + (column + 1).
// Records are sorted by length, source order kept within a length; byte 255 ends
// the book.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pentad::book_source {

constexpr int WINDOW = 15;
constexpr int MAX_STONES = 50;        // the lookup never looks past 50 stones
constexpr std::size_t MAX_BYTES = 65535;  // the book's size is a 16-bit number

using Point = std::pair<int, int>;  // (column, row) in the window

struct Entry {
    int line = 0;
    std::vector<Point> x;  // as written in the source
    std::vector<Point> o;
    Point answer{0, 0};
};

struct Error {
    int line = 0;  // 0: the book as a whole
    std::string reason;
};

struct Result {
    std::vector<Entry> entries;  // the accepted positions, in source order
    std::vector<Error> errors;
    std::vector<uint8_t> bytes;  // the compiled book, empty when there are errors
};

// Parses and checks the whole source text.
Result compile(const std::string& text);

// A key equal for two positions exactly when they are the same under one of the
// eight symmetries of the square and a shift.
std::vector<int> canonical_key(const std::vector<Point>& x, const std::vector<Point>& o);

}  // namespace pentad::book_source
