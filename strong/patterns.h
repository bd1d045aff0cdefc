// Line shapes and cell threats, the strong brain's reading of the board. A line key holds
// the eight cells around an empty cell in one direction, two bits each (empty, first
// side's stone, second side's stone, wall), the nearest cell behind at bits 6-7 and the
// nearest ahead at bits 8-9. From it a table gives the shape that a stone of a side on
// the cell would make in that line; the four shapes of a cell, one nibble each, form its
// shape code, from which further tables give the cell's threat (what the stone makes
// over all four lines) and its value for the evaluation.
#pragma once

#include <cstdint>

#include "strong/types.h"

namespace pentad::strong {

// What a stone on the cell makes of one line, weakest first. "Open" shapes can still
// grow into two five points (an open four), closed ones into one.
enum Shape : uint8_t {
    SHAPE_NONE,          // no five through the cell is possible any more
    SHAPE_ONE,           // one more stone makes a two
    SHAPE_OPEN_ONE,      // one more stone makes an open two
    SHAPE_TWO,           // one more stone makes a three
    SHAPE_OPEN_TWO,      // one cell makes it an open three
    SHAPE_OPEN_TWO_2,    // two cells do
    SHAPE_OPEN_TWO_3,    // three cells or more do
    SHAPE_THREE,         // one more stone makes a four
    SHAPE_OPEN_THREE,    // one cell makes it an open four
    SHAPE_OPEN_THREE_2,  // two cells do (a straight three)
    SHAPE_FOUR,          // one five point
    SHAPE_OPEN_FOUR,     // two five points or more
    SHAPE_FIVE,
    SHAPES
};

// What a stone on the cell makes over its four lines, weakest first; every threat from
// THREAT_FOUR on forces the opponent's next move.
enum Threat : uint8_t {
    THREAT_NONE,
    THREAT_OPEN_TWO,        // one open two
    THREAT_THREE,           // one closed three
    THREAT_OPEN_TWO_2X,     // open twos in two lines
    THREAT_THREE_PLUS,      // a closed three with another three or an open two
    THREAT_OPEN_THREE,      // one open three
    THREAT_OPEN_THREE_PLUS, // an open three with a closed three or an open two
    THREAT_DOUBLE_THREE,    // open threes in two lines
    THREAT_FOUR,            // one four
    THREAT_FOUR_PLUS,       // a four with a closed three or an open two
    THREAT_FOUR_THREE,      // a four with an open three
    THREAT_WIN_FOUR,        // an open four or two fours: a five next move cannot be stopped
    THREAT_FIVE,
    THREATS
};

constexpr int KEYS = 1 << 16;
constexpr int SHAPE_CODES = 1 << 16;

// The key bits of the cell `k` steps along a line (k in -4..-1, 1..4).
constexpr int key_shift(int k) { return 2 * (k < 0 ? k + WINDOW : k + WINDOW - 1); }

constexpr uint16_t shape_code_with(uint16_t code, int dir, Shape s) {
    return static_cast<uint16_t>((code & ~(0xF << (4 * dir))) | (s << (4 * dir)));
}
constexpr Shape shape_in(uint16_t code, int dir) { return static_cast<Shape>((code >> (4 * dir)) & 0xF); }

// What a cell is worth to a side, for the ordering of moves: a value per line shape and
// one for the cell's threat.
struct CellValues {
    int16_t shape[SHAPES];
    int16_t threat[THREATS];
};

const CellValues& default_cell_values();

// A cell's four shapes in a side's view, summed by kind: the threat they make depends
// only on how many lines of each kind there are, so the sum of a weight per shape
// (a digit in base 5 per kind) indexes a small table.
constexpr int KIND_CODES = 4 * 3125 + 1;

// A cell's combination: its four shapes as a multiset (the order of the directions left
// out), numbered 0..COMBOS-1 in the order of the sorted shapes. The evaluation and the
// move ordering weigh every combination apart.
constexpr int COMBOS = 1820;  // multisets of four of the 13 shapes

// The tables, built once per process and read only.
struct PatternTables {
    // The shapes by line key: side 0's in the low nibble, side 1's in the high one.
    uint8_t shapes[KEYS];
    // For a four or an open four of side: the window cells (bit p for digit position p) on
    // which an opponent stone makes it weaker (a four no four, an open four no open four).
    uint8_t spoilers[SIDES][KEYS];
    uint16_t kind_weight[SHAPES];     // a shape's part of the kind code
    uint8_t threat_of[KIND_CODES];    // Threat by kind code
    int16_t shape_value[SHAPES];      // a cell's value (CellValues): its shapes' values,
    int16_t threat_value[THREATS];    // and its threat's
    uint16_t combo[SHAPE_CODES];      // the combination by shape code
    uint16_t combo_code[COMBOS];      // a shape code of each combination, weakest shape first

    Shape shape(int side, uint16_t key) const { return static_cast<Shape>((shapes[key] >> (4 * side)) & 0xF); }

    explicit PatternTables(const CellValues& w);
};

const PatternTables& pattern_tables();

// The shape a stone of own makes in a window of the eight cells around it, given as
// digits (0 empty, 1 own, 2 opponent or wall) from -4 to +4, the centre left out. Exposed
// for tests.
Shape classify_window(const uint8_t digits[8]);

// The threat of four line shapes.
Threat combine_shapes(const Shape shapes[DIRS]);

}  // namespace pentad::strong
