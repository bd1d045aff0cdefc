// Shared value types and constants of the engine: cells, sides, scores, cell lists,
// the principal-line buffer and the generator request record.
#pragma once

#include <cstdint>

#include "common/names.h"

namespace pentad {

constexpr int BOARD_SIZE = 20;
constexpr int CELLS = 400;
constexpr int CODES = 6561;  // 3^8 line codes

constexpr int EMPTY = 0;
constexpr int SIDE_X = 1;  // the side that moved first
constexpr int SIDE_O = 2;

// X moved first: at move n (the stones on the board plus one) X is to move when n is
// odd, O when it is even. The game record keeps X's stones at its odd places likewise.
constexpr int side_to_move(int move_number) { return move_number % 2 == 1 ? SIDE_X : SIDE_O; }
// The letter of a side's stones in the position files and the board letters.
constexpr char stone_letter(int side) { return side == SIDE_X ? 'X' : 'O'; }

// A cell list is an int16 array: element 0 the count, elements 1..count the cells.
// Each user fixes its capacity; routines take a pointer to element 0.
template <int Capacity>
struct CellList {
    int16_t e[Capacity + 1];
    int16_t& operator[](int i) { return e[i]; }
    const int16_t& operator[](int i) const { return e[i]; }
    int16_t* data() { return e; }
    const int16_t* data() const { return e; }
    int count() const { return e[0]; }
};

constexpr int THREAT_LIST_CAPACITY = 61;

// Where the triage puts a cell: its threat list, and the combination list it also joins
// when empty (0 for none).
struct TriageLists {
    uint8_t list;
    uint8_t extra;
};
constexpr int MOVE_LIST_CAPACITY = 63;

// The search's principal-line buffer: entry 0 the number of plies recorded,
// entry k the move made at ply k (ply 1 is the root move).
struct Line {
    int16_t e[64];
    int16_t& operator[](int i) { return e[i]; }
    const int16_t& operator[](int i) const { return e[i]; }
};

// Request and result record between the search and the move generator.
struct GenRequest {
    int32_t side;            // 1 X, 2 O
    int32_t budget;          // node budget of the node
    int32_t ply;             // distance from the root, 0 at the root
    int16_t* moves;          // cell list supplied by the caller (room for 63 cells)
    const int16_t* path_counts;  // int16[3] carried by the search
    int32_t width;           // most moves the selection may offer
};

struct LineRelation {
    int16_t distance;
    int16_t dir;
};

struct Date {
    int year;
    int month;  // 1..12
    int day;    // 1..31
};

}  // namespace pentad
