// The strong brain's line shapes and cell threats: the classification of windows, the
// combination of four lines, and the tables built from them.
#include <gtest/gtest.h>

#include <string>

#include "strong/patterns.h"

namespace pentad::strong {
namespace {

// A window as text, -4..+4 with '+' the centre: X own, O opponent or edge, '.' empty.
Shape shape_of(const std::string& w) {
    uint8_t digits[8];
    int p = 0;
    for (int i = 0; i < 9; ++i)
        if (i != 4) digits[p++] = w[i] == 'X' ? 1 : w[i] == '.' ? 0 : 2;
    return classify_window(digits);
}

TEST(StrongPatterns, WindowsClassifyByWhatOneMoreStoneMakes) {
    struct Case {
        const char* window;
        Shape shape;
    } cases[] = {
        {"XXXX+....", SHAPE_FIVE},
        {"XXX.+XXXX", SHAPE_FIVE},          // a run longer than five still counts
        {"OXX.+XXXO", SHAPE_FOUR},          // its five point makes seven in a row
        {".XXX+....", SHAPE_OPEN_FOUR},
        {"X.XX+.X..", SHAPE_OPEN_FOUR},     // two five points in one line
        {"OXXX+....", SHAPE_FOUR},
        {"X.XX+....", SHAPE_FOUR},
        {"..XX+....", SHAPE_OPEN_THREE_2},
        {"O..X+X..O", SHAPE_OPEN_THREE_2},
        {".X.X+....", SHAPE_OPEN_THREE},
        {"O.XX+....", SHAPE_OPEN_THREE},
        {"OXX.+....", SHAPE_THREE},
        {"XOXX+....", SHAPE_THREE},
        {"...X+....", SHAPE_OPEN_TWO_3},
        {"....+....", SHAPE_OPEN_ONE},
        {"OXX.+O...", SHAPE_NONE},          // no five fits between the blocks
        {"...O+O...", SHAPE_NONE},
        {"OO..+..OO", SHAPE_ONE},           // room for exactly one five
    };
    for (const Case& c : cases) EXPECT_EQ(shape_of(c.window), c.shape) << c.window;
}

TEST(StrongPatterns, FourLinesCombineIntoTheCellsThreat) {
    struct Case {
        Shape a, b, c, d;
        Threat threat;
    } cases[] = {
        {SHAPE_FIVE, SHAPE_NONE, SHAPE_NONE, SHAPE_NONE, THREAT_FIVE},
        {SHAPE_OPEN_FOUR, SHAPE_NONE, SHAPE_NONE, SHAPE_NONE, THREAT_WIN_FOUR},
        {SHAPE_FOUR, SHAPE_FOUR, SHAPE_NONE, SHAPE_NONE, THREAT_WIN_FOUR},
        {SHAPE_FOUR, SHAPE_OPEN_THREE, SHAPE_NONE, SHAPE_NONE, THREAT_FOUR_THREE},
        {SHAPE_FOUR, SHAPE_THREE, SHAPE_NONE, SHAPE_NONE, THREAT_FOUR_PLUS},
        {SHAPE_FOUR, SHAPE_TWO, SHAPE_ONE, SHAPE_NONE, THREAT_FOUR},
        {SHAPE_OPEN_THREE_2, SHAPE_OPEN_THREE, SHAPE_NONE, SHAPE_NONE, THREAT_DOUBLE_THREE},
        {SHAPE_OPEN_THREE, SHAPE_OPEN_TWO, SHAPE_NONE, SHAPE_NONE, THREAT_OPEN_THREE_PLUS},
        {SHAPE_OPEN_THREE, SHAPE_TWO, SHAPE_NONE, SHAPE_NONE, THREAT_OPEN_THREE},
        {SHAPE_THREE, SHAPE_THREE, SHAPE_NONE, SHAPE_NONE, THREAT_THREE_PLUS},
        {SHAPE_OPEN_TWO_2, SHAPE_OPEN_TWO, SHAPE_NONE, SHAPE_NONE, THREAT_OPEN_TWO_2X},
        {SHAPE_THREE, SHAPE_NONE, SHAPE_NONE, SHAPE_NONE, THREAT_THREE},
        {SHAPE_OPEN_TWO_3, SHAPE_ONE, SHAPE_NONE, SHAPE_NONE, THREAT_OPEN_TWO},
        {SHAPE_TWO, SHAPE_TWO, SHAPE_OPEN_ONE, SHAPE_ONE, THREAT_NONE},
    };
    for (const Case& c : cases) {
        const Shape shapes[DIRS] = {c.a, c.b, c.c, c.d};
        EXPECT_EQ(combine_shapes(shapes), c.threat) << int(c.a) << " " << int(c.b) << " " << int(c.c) << " " << int(c.d);
        // The order of the lines does not matter.
        const Shape reversed[DIRS] = {c.d, c.c, c.b, c.a};
        EXPECT_EQ(combine_shapes(reversed), c.threat);
    }
}

// The key tables read the window of either side, the edge as the other side's stone.
TEST(StrongPatterns, KeyTablesSeeBothSidesAndTheWall) {
    const PatternTables& t = pattern_tables();
    // Side 0's stones at -3..-1, side 1's at +1: bits 2 per cell, -4 lowest.
    const uint16_t key = static_cast<uint16_t>(1 << key_shift(-3) | 1 << key_shift(-2) | 1 << key_shift(-1) |
                                               2 << key_shift(1));
    EXPECT_EQ(t.shape(0, key), SHAPE_FOUR);  // .XXX+O...: one five point
    EXPECT_EQ(t.shape(1, key), SHAPE_TWO);   // side 1: OOO+X..., room for one five only
    // The wall reads as the other side's stone, for either side.
    for (int k : {-4, 2, 4}) {
        const uint16_t wall = static_cast<uint16_t>(key | 3 << key_shift(k));
        EXPECT_EQ(t.shape(0, wall), t.shape(0, static_cast<uint16_t>(key | 2 << key_shift(k)))) << k;
        EXPECT_EQ(t.shape(1, wall), t.shape(1, static_cast<uint16_t>(key | 1 << key_shift(k)))) << k;
    }
    // The spoilers of the four: the one five point, at -4.
    EXPECT_EQ(t.spoilers[0][key], 1 << 0);
}

// The kind table gives every multiset of shapes its threat, and the combination table
// numbers every multiset once, whatever the order of its lines.
TEST(StrongPatterns, EveryMultisetOfShapesHasItsThreatAndOneCombination) {
    const PatternTables& t = pattern_tables();
    bool seen[COMBOS] = {};
    for (int a = 0; a < SHAPES; ++a)
        for (int b = 0; b < SHAPES; ++b)
            for (int c = 0; c < SHAPES; ++c)
                for (int d = 0; d < SHAPES; ++d) {
                    const Shape s[DIRS] = {Shape(a), Shape(b), Shape(c), Shape(d)};
                    const int code = t.kind_weight[a] + t.kind_weight[b] + t.kind_weight[c] + t.kind_weight[d];
                    ASSERT_EQ(t.threat_of[code], combine_shapes(s)) << a << b << c << d;
                    const int combo = t.combo[a | b << 4 | c << 8 | d << 12];
                    ASSERT_LT(combo, COMBOS);
                    ASSERT_EQ(combo, t.combo[d | c << 4 | a << 8 | b << 12]) << a << b << c << d;
                    seen[combo] = true;
                    // The combination's own code holds the same shapes.
                    const uint16_t own = t.combo_code[combo];
                    int mine[SHAPES] = {}, theirs[SHAPES] = {};
                    for (int k = 0; k < DIRS; ++k) ++mine[s[k]], ++theirs[shape_in(own, k)];
                    for (int k = 0; k < SHAPES; ++k) ASSERT_EQ(mine[k], theirs[k]) << combo;
                }
    for (int c = 0; c < COMBOS; ++c) EXPECT_TRUE(seen[c]) << c;
}

}  // namespace
}  // namespace pentad::strong
