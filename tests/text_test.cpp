// Text the front ends and the tools read: whole integers within a range, calendar dates,
// ASCII letters without regard to case, positions as compact stone text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/stone_text.h"
#include "common/text.h"

namespace pentad {
namespace {

// Each row is a text, its bounds and the outcome. The bounds are inclusive ("-0" fits 0 to 0), one
// leading sign is taken, and the whole text must be digits after it, so blanks and trailing
// letters refuse it.
TEST(Text, WholeIntegersWithinTheirRange) {
    struct Case {
        const char* text;
        int64_t lo, hi;
        bool ok;
        int64_t value;
    };
    // The 64-bit rows sit on both limits and one step past them, where the value must be refused,
    // not wrapped. The last row has 26 characters but is only 42, so length alone can't signal
    // overflow.
    const Case cases[] = {
        {"0", 0, 10, true, 0},
        {"+7", 0, 10, true, 7},
        {"-3", -5, 5, true, -3},
        {"-0", 0, 0, true, 0},
        {"11", 0, 10, false, 0},
        {"-1", 0, 10, false, 0},
        {"", 0, 10, false, 0},
        {"-", -5, 5, false, 0},
        {" 5", 0, 10, false, 0},
        {"5 ", 0, 10, false, 0},
        {"5x", 0, 10, false, 0},
        {"0x10", 0, 100, false, 0},
        {"9223372036854775807", INT64_MIN, INT64_MAX, true, INT64_MAX},
        {"-9223372036854775808", INT64_MIN, INT64_MAX, true, INT64_MIN},
        {"9223372036854775808", INT64_MIN, INT64_MAX, false, 0},
        {"-9223372036854775809", INT64_MIN, INT64_MAX, false, 0},
        {"99999999999999999999999999", INT64_MIN, INT64_MAX, false, 0},
        {"00000000000000000000000042", 0, 100, true, 42},
    };
    for (const Case& c : cases) {
        // No accepted row yields 77, so finding it afterwards shows that a refused text left the
        // output alone.
        int64_t v = 77;
        EXPECT_EQ(parse_integer(c.text, c.lo, c.hi, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 77) << c.text;
    }
    // A field up to an end: "12,34" read as its first field only.
    const char* text = "12,34";
    int64_t v = 0;
    // The end pointer is exclusive: it stands on the comma, which is not read.
    EXPECT_TRUE(parse_integer(text, std::strchr(text, ','), 0, 99, v));
    EXPECT_EQ(v, 12);
    EXPECT_FALSE(parse_integer(text, text, 0, 99, v));  // an empty field
    EXPECT_FALSE(parse_integer(nullptr, 0, 99, v));
}

TEST(Text, OnlyCalendarDaysAreTaken) {
    struct Case {
        const char* text;
        bool ok;
    };
    // 2000 is divisible by 400 and has a 29 February; 1900, divisible by 100 only, has none.
    const Case cases[] = {
        {"2026-06-15", true},  {"2024-02-29", true},   {"2000-02-29", true},  {"1900-02-29", false},
        {"2023-02-29", false}, {"2026-02-30", false},  {"2026-04-31", false}, {"2026-12-31", true},
        {"2026-13-01", false}, {"2026-00-10", false},  {"2026-01-00", false}, {"0-01-01", false},
        {"2026-06-15x", false}, {"2026-06", false},    {"", false},
    };
    for (const Case& c : cases) {
        // Packed as year, month, day this is 10203. A year stored before "2026-02-30" was refused
        // would give 20260203.
        Date d{1, 2, 3};
        EXPECT_EQ(parse_date(c.text, d), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 10203) << c.text << " changed the date";
        }
    }
}

TEST(Text, AsciiLettersWithoutRegardToCase) {
    EXPECT_TRUE(equal_ignoring_case("TAH.DAT", "tah.dat"));
    EXPECT_TRUE(equal_ignoring_case("Timeout_Turn", "timeout_turn"));
    EXPECT_FALSE(equal_ignoring_case("tah.da", "tah.dat"));
    // The second bytes, A1 and 81, differ by 0x20 just as ASCII cases do, so folding by that bit
    // alone would match them.
    EXPECT_FALSE(equal_ignoring_case("t\xC3\xa1h", "t\xC3\x81h"));  // only ASCII letters fold
    EXPECT_EQ(ascii_upper('q'), 'Q');
    EXPECT_EQ(ascii_upper('['), '[');
    EXPECT_EQ(ascii_lower('@'), '@');
}

// Stones in the order written, X and O upper case, each coordinate on the board; anything
// else is refused where it stands (the stones before it kept).
TEST(Text, CompactStoneText) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<std::pair<int, int>> stones;  // (side, cell) read
    };
    const Case cases[] = {
        {"X7,9 O6,8", true, {{SIDE_X, 187}, {SIDE_O, 166}}},
        {"", true, {}},
        {"  X0,0   O19,19 ", true, {{SIDE_X, 0}, {SIDE_O, 399}}},
        {"O19,0 X0,19", true, {{SIDE_O, 19}, {SIDE_X, 380}}},
        {"X7,9 Y1,1", false, {{SIDE_X, 187}}},  // another letter
        {"x7,9", false, {}},                     // lower case
        {"X20,0", false, {}},                    // off the board
        {"X0,20", false, {}},
        {"X1;1", false, {}},                     // no comma
        {"X1,", false, {}},                      // no row
        {"X,1", false, {}},                      // no column
        {"X", false, {}},
        {"X-1,1", false, {}},
        {"X1,1O2,2", false, {}},                 // no space between stones
    };
    for (const Case& c : cases) {
        std::vector<TextStone> stones;
        EXPECT_EQ(parse_stone_text(c.text, stones), c.ok) << c.text;
        std::vector<std::pair<int, int>> read;
        for (const TextStone& s : stones) read.push_back({s.side, s.cell});
        EXPECT_EQ(read, c.stones) << c.text;
    }
    char letters[CELLS];
    ASSERT_TRUE(stone_text_letters("X7,9 O6,8", letters));
    EXPECT_EQ(std::string(letters, CELLS).find_first_not_of('-'), 166u);
    EXPECT_EQ(letters[166], 'O');
    EXPECT_EQ(letters[187], 'X');
    EXPECT_EQ(std::count(letters, letters + CELLS, '-'), CELLS - 2);
    EXPECT_FALSE(stone_text_letters("X7,9 O6,8 Z1,1", letters));
}

}  // namespace
}  // namespace pentad
