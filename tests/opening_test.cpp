// The opening rules with the date and the random seed fixed: the date rule, the
// book bonus, the second-move bonuses around the first stone and the second-move
// variation of the variation days.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "opening/opening.h"
#include "support.h"

namespace {

using namespace pentad;
using test::cell_at;

// The engine's random source, replayed: the draws the rules should have made.
struct Replay {
    uint32_t state;
    uint32_t next() {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    }
};

struct Opening : test::TestEngine {
    using TestEngine::TestEngine;
    // Stones on the board and in the game record (each colour in cell order).
    void position(std::vector<std::pair<int, int>> xs, std::vector<std::pair<int, int>> os) {
        std::vector<int> cx, co;
        for (auto [x, y] : xs) cx.push_back(cell_at(x, y)), place_stone(e, cell_at(x, y), SIDE_X);
        for (auto [x, y] : os) co.push_back(cell_at(x, y)), place_stone(e, cell_at(x, y), SIDE_O);
        std::sort(cx.begin(), cx.end());
        std::sort(co.begin(), co.end());
        e.game.game_record[0] = static_cast<int16_t>(cx.size() + co.size());
        for (std::size_t i = 0; i < cx.size(); ++i) e.game.game_record[1 + 2 * i] = static_cast<int16_t>(cx[i]);
        for (std::size_t i = 0; i < co.size(); ++i) e.game.game_record[2 + 2 * i] = static_cast<int16_t>(co[i]);
        e.game.move_number = e.game.game_record[0] + 1;
    }
    int bonus(int x, int y) const { return e.game.cell_bonus[cell_at(x, y)]; }
    int nonzero_bonuses() const {
        return static_cast<int>(std::count_if(std::begin(e.game.cell_bonus), std::end(e.game.cell_bonus),
                                              [](int16_t b) { return b != 0; }));
    }
};

TEST(OpeningDate, FirstDayOfJanuaryToAprilIsAVariationDay) {
    struct Case {
        Date date;
        int strict;
    };
    const Case cases[] = {
        {{2026, 3, 1}, 0}, {{2026, 3, 2}, 1}, {{2026, 5, 1}, 1}, {{2026, 1, 1}, 0},
        {{2026, 4, 1}, 0}, {{2026, 4, 30}, 1}, {{2026, 12, 1}, 1}, {{2026, 6, 15}, 1},
    };
    for (const Case& c : cases) {
        Opening o;
        o.platform.date = c.date;
        o.e.game.cell_bonus[cell_at(5, 5)] = 77;
        prepare_opening(o.e);
        EXPECT_EQ(o.e.game.strict_opening, c.strict) << c.date.year << "-" << c.date.month << "-" << c.date.day;
        EXPECT_EQ(o.nonzero_bonuses(), 0);
    }
}

// One stone at (9, 9): every neighbour gets its bonus, set in the order of the
// rules and their cells; the base and the range of each draw as given.
TEST(SecondMoveBonus, EightNeighboursOfACentralStone) {
    struct Draw {
        int x, y, base, range;
    };
    const Draw draws[] = {
        {8, 8, 150, 350}, {9, 8, 150, 200}, {8, 9, 550, 200},    // x >= 7 and y >= 7
        {10, 10, 150, 350}, {9, 10, 150, 200}, {10, 9, 150, 200}, // x <= 12 and y <= 12
        {10, 8, 150, 350},                                       // x <= 12 and y >= 7
        {8, 10, 150, 350},                                       // x >= 7 and y <= 12
    };
    for (uint32_t seed : {1u, 2u, 12345u, 987654321u, 4000000000u}) {
        Opening o;
        o.position({{9, 9}}, {});
        prepare_opening(o.e);
        o.e.game.rand_state = seed;
        apply_opening_book(o.e);
        EXPECT_EQ(o.e.game.game_record[2], -1) << "no book move for one stone";
        EXPECT_EQ(o.e.game.book_hit, 0);

        Replay r{seed};
        for (const Draw& d : draws) {
            const int value = d.base + static_cast<int>(r.next() % d.range);
            EXPECT_EQ(o.bonus(d.x, d.y), value) << "(" << d.x << "," << d.y << ") seed " << seed;
            EXPECT_GE(o.bonus(d.x, d.y), d.base);
            EXPECT_LT(o.bonus(d.x, d.y), d.base + d.range);
        }
        EXPECT_EQ(o.nonzero_bonuses(), 8);
        EXPECT_EQ(o.e.game.rand_state, r.state) << "exactly eight draws";
    }
}

TEST(SecondMoveBonus, StoneNearTheLowerLeftGetsOnlyTheThirdRule) {
    Opening o;
    o.position({{3, 15}}, {});
    prepare_opening(o.e);
    o.e.game.rand_state = 424242;
    apply_opening_book(o.e);
    Replay r{424242};
    EXPECT_EQ(o.bonus(4, 14), 150 + static_cast<int>(r.next() % 350));
    EXPECT_EQ(o.nonzero_bonuses(), 1);
    EXPECT_EQ(o.e.game.rand_state, r.state);
}

TEST(SecondMoveBonus, NoneAfterMoveTwo) {
    Opening o;
    o.position({{3, 15}, {9, 9}}, {{3, 16}});  // O to move: no book record either
    prepare_opening(o.e);
    const uint32_t before = o.e.game.rand_state;
    apply_opening_book(o.e);
    EXPECT_EQ(o.nonzero_bonuses(), 0);
    EXPECT_EQ(o.e.game.rand_state, before);
    EXPECT_EQ(o.e.game.game_record[4], -1);
}

TEST(BookBonus, LegalBookMoveGetsItsBonus) {
    Opening o;
    o.position({{9, 9}}, {{8, 8}});
    prepare_opening(o.e);
    o.e.game.rand_state = 777;
    apply_opening_book(o.e);
    Replay r{777};
    EXPECT_EQ(o.e.game.game_record[3], cell_at(10, 8));
    EXPECT_EQ(o.e.game.book_hit, 1);
    EXPECT_EQ(o.bonus(10, 8), 450 + static_cast<int>(r.next() % 1000));
    EXPECT_EQ(o.nonzero_bonuses(), 1);
    EXPECT_EQ(o.e.game.rand_state, r.state);
}

// A book whose answer lies on a stone: the answer is recorded, but there is no
// bonus, no draw and no book hit.
TEST(BookBonus, OccupiedBookAnswerIsIgnored) {
    const uint8_t book[] = {3, 0x88, 0x77, 0x77, 255};  // answers the O stone
    auto tables = std::make_unique<Tables>(test::test_tables());
    tables->book = book;
    tables->book_size = sizeof book;
    Opening o(*tables);
    o.position({{9, 9}}, {{8, 8}});
    prepare_opening(o.e);
    const uint32_t before = o.e.game.rand_state;
    apply_opening_book(o.e);
    EXPECT_EQ(o.e.game.game_record[3], cell_at(8, 8));
    EXPECT_EQ(o.e.game.book_hit, 0);
    EXPECT_EQ(o.nonzero_bonuses(), 0);
    EXPECT_EQ(o.e.game.rand_state, before);
}

// One stone at (15, 4) on a variation day: toward the centre is dx = -1, dy = +1;
// the five draws go to (14,4), (15,5), (14,5), (15,5) again and (13,4), and the move
// is the first cell in cell order with the highest value.
TEST(SecondMoveVariation, CellsTowardTheCentreWithTheFourthDrawOverwriting) {
    int overwritten = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Opening o;
        o.platform.date = {2026, 2, 1};
        o.position({{15, 4}}, {});
        prepare_opening(o.e);
        ASSERT_EQ(o.e.game.strict_opening, 0);
        o.e.game.cell_bonus[cell_at(0, 0)] = 999;  // the rule starts from a cleared table
        o.e.game.rand_state = seed;
        const int searched = cell_at(16, 4);
        const int move = vary_second_move(o.e, searched);

        Replay r{seed};
        int d[5];
        for (int& v : d) v = static_cast<int>(r.next() % 350);
        EXPECT_EQ(o.bonus(14, 4), d[0]);
        EXPECT_EQ(o.bonus(15, 5), d[3]) << "the fourth draw replaces the second";
        EXPECT_EQ(o.bonus(14, 5), d[2]);
        EXPECT_EQ(o.bonus(13, 4), d[4]);
        EXPECT_EQ(o.nonzero_bonuses(), 4 - (d[0] == 0) - (d[2] == 0) - (d[3] == 0) - (d[4] == 0));
        overwritten += d[1] != d[3];

        // Cell order: (13,4) < (14,4) < (14,5) < (15,5).
        const std::pair<int, int> order[] = {{cell_at(13, 4), d[4]}, {cell_at(14, 4), d[0]},
                                             {cell_at(14, 5), d[2]}, {cell_at(15, 5), d[3]}};
        int best = 0, expected = searched;
        for (auto [cell, value] : order)
            if (value > best) best = value, expected = cell;
        EXPECT_EQ(move, expected) << "seed " << seed;
    }
    EXPECT_GT(overwritten, 0);
}

TEST(SecondMoveVariation, CentralStoneUsesAllFiveCells) {
    Opening o;
    o.platform.date = {2026, 1, 1};
    o.position({{9, 9}}, {});
    prepare_opening(o.e);
    o.e.game.rand_state = 99;
    vary_second_move(o.e, cell_at(0, 0));
    Replay r{99};
    const std::pair<int, int> cells[] = {{10, 9}, {9, 10}, {10, 10}, {11, 10}, {11, 9}};
    for (auto [x, y] : cells) EXPECT_EQ(o.bonus(x, y), static_cast<int>(r.next() % 350)) << x << "," << y;
}

// Ordinary days, other moves, or no stone on the first record slot: the searched
// move stands and no random number is drawn.
TEST(SecondMoveVariation, SearchedMoveStandsOtherwise) {
    struct Case {
        const char* name;
        Date date;
        bool second_move;
    };
    const Case cases[] = {
        {"ordinary day", {2026, 3, 2}, true},
        {"move 3 on a variation day", {2026, 3, 1}, false},
    };
    for (const Case& c : cases) {
        Opening o;
        o.platform.date = c.date;
        if (c.second_move) o.position({{9, 9}}, {});
        else o.position({{9, 9}}, {{8, 8}});
        prepare_opening(o.e);
        const uint32_t before = o.e.game.rand_state;
        EXPECT_EQ(vary_second_move(o.e, cell_at(3, 3)), cell_at(3, 3)) << c.name;
        EXPECT_EQ(o.e.game.rand_state, before) << c.name;
    }
    // The first record slot names an empty cell.
    Opening o;
    o.platform.date = {2026, 3, 1};
    prepare_opening(o.e);
    o.e.game.move_number = 2;
    o.e.game.game_record[0] = 1;
    o.e.game.game_record[1] = static_cast<int16_t>(cell_at(9, 9));
    EXPECT_EQ(vary_second_move(o.e, cell_at(3, 3)), cell_at(3, 3));
}

}  // namespace
