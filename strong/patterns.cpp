// Shape classification over the 3^8 windows by dynamic programming (a window's shape
// follows from the shapes of the windows with one more own stone), the line-key tables
// of both sides, and the tables of the cell threats.
#include "strong/patterns.h"

#include <algorithm>
#include <array>
#include <memory>

namespace pentad::strong {

namespace {

constexpr int WINDOW_CODES = 6561;  // 3^8
// The place value of each digit position. Adding POWERS[p] to a code whose digit p is 0 puts an
// own stone on that cell, which is how the classifier tries a further move.
constexpr int POWERS[8] = {1, 3, 9, 27, 81, 243, 729, 2187};

int digit(int code, int p) { return code / POWERS[p] % 3; }

// Digit positions 0..3 are the cells -4..-1, positions 4..7 the cells +1..+4.
bool makes_five(int code) {
    // The centre stone starts the run at 1, and both scans walk outward until a digit that is not
    // 1. Own stones at -2, -1, +1 and +2 give code 9 + 27 + 81 + 243 = 360 and a run of 5; longer
    // runs count as a five too.
    int run = 1;
    for (int p = WINDOW - 1; p >= 0 && digit(code, p) == 1; --p) ++run;
    for (int p = WINDOW; p < 2 * WINDOW && digit(code, p) == 1; ++p) ++run;
    return run >= 5;
}

// Recursion with a memo: a child code turns one empty cell into an own stone, so it is larger than
// its parent and the recursion ends within eight levels. Keeping one object across calls lets
// later windows reuse earlier results.
class WindowClassifier {
public:
    Shape shape(int code) {
        if (known_[code]) return memo_[code];
        const Shape s = compute(code);
        memo_[code] = s;
        known_[code] = true;
        return s;
    }

private:
    Shape compute(int code) {
        if (makes_five(code)) return SHAPE_FIVE;
        int five_points = 0;
        for (int p = 0; p < 2 * WINDOW; ++p)
            if (digit(code, p) == 0 && makes_five(code + POWERS[p])) ++five_points;
        // Own stones at -3, -2 and -1 (code 39) can be completed at -4 and at +1, so they make an
        // open four with the centre.
        if (five_points >= 2) return SHAPE_OPEN_FOUR;
        if (five_points == 1) return SHAPE_FOUR;
        int count[SHAPES] = {};
        for (int p = 0; p < 2 * WINDOW; ++p)
            if (digit(code, p) == 0) ++count[shape(code + POWERS[p])];
        // The strongest follow-up decides, so the tests must run from strong to weak. With own
        // stones at -1 and +1 (code 108), adding -2 or +2 makes an open four, hence
        // SHAPE_OPEN_THREE_2.
        if (count[SHAPE_OPEN_FOUR] >= 2) return SHAPE_OPEN_THREE_2;
        if (count[SHAPE_OPEN_FOUR] == 1) return SHAPE_OPEN_THREE;
        if (count[SHAPE_FOUR] >= 1) return SHAPE_THREE;
        const int open_threes = count[SHAPE_OPEN_THREE] + count[SHAPE_OPEN_THREE_2];
        if (open_threes >= 3) return SHAPE_OPEN_TWO_3;
        if (open_threes == 2) return SHAPE_OPEN_TWO_2;
        if (open_threes == 1) return SHAPE_OPEN_TWO;
        if (count[SHAPE_THREE] >= 1) return SHAPE_TWO;
        if (count[SHAPE_OPEN_TWO] + count[SHAPE_OPEN_TWO_2] + count[SHAPE_OPEN_TWO_3] >= 1) return SHAPE_OPEN_ONE;
        if (count[SHAPE_TWO] >= 1) return SHAPE_ONE;
        return SHAPE_NONE;
    }

    std::array<Shape, WINDOW_CODES> memo_{};
    std::array<bool, WINDOW_CODES> known_{};
};

// The number of the combination of shapes a <= b <= c <= d, in the order of the loops
// that enumerate them: the multisets before it counted in closed form.
uint16_t combo_index(int a, int b, int c, int d) {
    auto multisets = [](int kinds, int size) {  // multisets of `size` from `kinds` kinds
        long n = 1;
        for (int i = 0; i < size; ++i) n = n * (kinds + i) / (i + 1);
        return static_cast<int>(n);
    };
    int index = 0;
    for (int x = 0; x < a; ++x) index += multisets(SHAPES - x, 3);
    for (int x = a; x < b; ++x) index += multisets(SHAPES - x, 2);
    for (int x = b; x < c; ++x) index += multisets(SHAPES - x, 1);
    index += d - c;
    return static_cast<uint16_t>(index);
}

bool is_open_two(Shape s) { return s == SHAPE_OPEN_TWO || s == SHAPE_OPEN_TWO_2 || s == SHAPE_OPEN_TWO_3; }
bool is_open_three(Shape s) { return s == SHAPE_OPEN_THREE || s == SHAPE_OPEN_THREE_2; }

}  // namespace

Shape classify_window(const uint8_t digits[8]) {
    int code = 0;
    // Digits must lie in 0..2: a larger one would carry into the next position or run past the
    // memo arrays.
    for (int p = 0; p < 2 * WINDOW; ++p) code += digits[p] * POWERS[p];
    WindowClassifier c;
    return c.shape(code);
}

Threat combine_shapes(const Shape shapes[DIRS]) {
    int fives = 0, open_fours = 0, fours = 0, open_threes = 0, threes = 0, open_twos = 0;
    for (int d = 0; d < DIRS; ++d) {
        const Shape s = shapes[d];
        fives += s == SHAPE_FIVE;
        open_fours += s == SHAPE_OPEN_FOUR;
        fours += s == SHAPE_FOUR;
        open_threes += is_open_three(s);
        threes += s == SHAPE_THREE;
        open_twos += is_open_two(s);
    }
    if (fives) return THREAT_FIVE;
    if (open_fours || fours >= 2) return THREAT_WIN_FOUR;
    if (fours == 1) {
        if (open_threes) return THREAT_FOUR_THREE;
        return threes || open_twos ? THREAT_FOUR_PLUS : THREAT_FOUR;
    }
    if (open_threes >= 2) return THREAT_DOUBLE_THREE;
    if (open_threes == 1) return threes || open_twos ? THREAT_OPEN_THREE_PLUS : THREAT_OPEN_THREE;
    if (threes >= 2 || (threes == 1 && open_twos)) return THREAT_THREE_PLUS;
    // An open two beside a closed three has already returned above, so no three is lost by testing
    // the open twos first.
    if (open_twos >= 2) return THREAT_OPEN_TWO_2X;
    if (threes == 1) return THREAT_THREE;
    if (open_twos == 1) return THREAT_OPEN_TWO;
    return THREAT_NONE;
}

const CellValues& default_cell_values() {
    static const CellValues w = {
        //  none one o1  two  o2  o2x2 o2x3 three o3  o3x2 four o4   five
        {0, 1, 4, 5, 14, 19, 22, 16, 48, 56, 52, 240, 800},
        //  none o2  three o2x2 3+  o3  o3+ 3x3  four 4+  4-3  win4 five
        {0, 0, 0, 6, 10, 0, 16, 60, 0, 20, 120, 200, 0},
    };
    return w;
}

PatternTables::PatternTables(const CellValues& w) {
    auto classifier = std::make_unique<WindowClassifier>();
    for (int key = 0; key < KEYS; ++key) {
        shapes[key] = 0;
        for (int side = 0; side < SIDES; ++side) {
            const int own = side + 1;
            int code = 0;
            for (int p = 0; p < 2 * WINDOW; ++p) {
                const int bits = (key >> (2 * p)) & 3;
                code += (bits == 0 ? 0 : bits == own ? 1 : 2) * POWERS[p];
            }
            shapes[key] = static_cast<uint8_t>(shapes[key] | classifier->shape(code) << (4 * side));
        }
    }
    for (int side = 0; side < SIDES; ++side) {
        const int opponent = 2 - side;  // the other side's stone bits
        for (int key = 0; key < KEYS; ++key) {
            spoilers[side][key] = 0;
            const Shape s = shape(side, static_cast<uint16_t>(key));
            if (s != SHAPE_FOUR && s != SHAPE_OPEN_FOUR) continue;
            for (int p = 0; p < 2 * WINDOW; ++p) {
                if ((key >> (2 * p)) & 3) continue;
                if (shape(side, static_cast<uint16_t>(key | opponent << (2 * p))) < s)
                    spoilers[side][key] = static_cast<uint8_t>(spoilers[side][key] | 1 << p);
            }
        }
    }
    // Kind digits: five, open four, four, open three, three, open two.
    for (int sh = 0; sh < SHAPES; ++sh) {
        const Shape x = static_cast<Shape>(sh);
        kind_weight[sh] = x == SHAPE_FIVE ? 1 : x == SHAPE_OPEN_FOUR ? 5 : x == SHAPE_FOUR ? 25
                          : is_open_three(x) ? 125 : x == SHAPE_THREE ? 625 : is_open_two(x) ? 3125 : 0;
        shape_value[sh] = w.shape[sh];
    }
    for (int t = 0; t < THREATS; ++t) threat_value[t] = w.threat[t];
    for (int code = 0; code < KIND_CODES; ++code) threat_of[code] = THREAT_NONE;
    // Every multiset of four shapes, through its kind code; numbered as combinations.
    int n = 0;
    for (int a = 0; a < SHAPES; ++a)
        for (int b = a; b < SHAPES; ++b)
            for (int c = b; c < SHAPES; ++c)
                for (int d = c; d < SHAPES; ++d) {
                    const Shape line[DIRS] = {Shape(a), Shape(b), Shape(c), Shape(d)};
                    threat_of[kind_weight[a] + kind_weight[b] + kind_weight[c] + kind_weight[d]] = combine_shapes(line);
                    combo_code[n++] = static_cast<uint16_t>(a | b << 4 | c << 8 | d << 12);
                }
    // A shape code's combination: its nibbles sorted.
    for (int code = 0; code < SHAPE_CODES; ++code) {
        int s[DIRS];
        for (int d = 0; d < DIRS; ++d) s[d] = (code >> (4 * d)) & 0xF;
        combo[code] = 0;
        if (s[0] >= SHAPES || s[1] >= SHAPES || s[2] >= SHAPES || s[3] >= SHAPES) continue;  // no such code
        std::sort(s, s + DIRS);
        combo[code] = combo_index(s[0], s[1], s[2], s[3]);
    }
}

const PatternTables& pattern_tables() {
    static const auto tables = std::make_unique<PatternTables>(default_cell_values());
    return *tables;
}

}  // namespace pentad::strong
