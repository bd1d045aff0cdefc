// The generator's building blocks: the four-best pick with its tie rule (also against a
// plain sort on random arrays), taking and restoring candidates, the threat category,
// the triage tables and the fast classification against the plain rule, the
// classification of real positions into threat lists, the intersection of defence
// sets, and the marking of cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/trial.h"
#include "common/engine.h"
#include "movegen/gen_interface.h"
#include "tests/support.h"

namespace {

using namespace pentad;

// A fresh engine on the built tables (candidate threshold 22) and a value array.
struct Bare : ::testing::Test {
    FixedPlatform platform;
    test::OwnedEngine engine{&platform};
    Engine& e = engine.e;
    int16_t values[CELLS + 1] = {};
    Bare() { values[CELLS] = SCORE_SENTINEL; }
    // pick_top4 over the values, as (cell, value) per slot.
    std::vector<std::pair<int, int>> picked() const {
        const Top4Picks p = pick_top4(e, values);
        std::vector<std::pair<int, int>> r;
        for (int i = 0; i < 4; ++i) r.emplace_back(p.top4_cell[i], p.top4_score[i]);
        return r;
    }
};

using Pick = std::vector<std::pair<int, int>>;  // (cell, value) per slot

TEST_F(Bare, PickTop4TieRule) {
    for (int c : {10, 20, 30, 40, 50}) values[c] = 100;
    EXPECT_EQ(picked(), (Pick{{10, 100}, {20, 100}, {30, 100}, {40, 100}}));
    // The next pass, with the picked cells zeroed, finds the fifth.
    for (int c : {10, 20, 30, 40}) values[c] = 0;
    EXPECT_EQ(picked(), (Pick{{50, 100}, {-1, 22}, {-1, 22}, {-1, 22}}));
}

TEST_F(Bare, PickTop4Cases) {
    struct Case { std::vector<std::pair<int, int16_t>> cells; Pick expected; };
    const Case cases[] = {
        // nothing above the threshold; exactly 22 is not a candidate
        {{}, {{-1, 22}, {-1, 22}, {-1, 22}, {-1, 22}}},
        {{{5, 22}, {6, 22}, {7, -300}, {8, 21}}, {{-1, 22}, {-1, 22}, {-1, 22}, {-1, 22}}},
        // two cells only: the other slots stay empty
        {{{300, 23}, {7, 40}}, {{7, 40}, {300, 23}, {-1, 22}, {-1, 22}}},
        // later, higher values push earlier ones down; equal values keep cell order
        {{{1, 30}, {2, 40}, {3, 30}, {4, 50}, {5, 40}, {6, 30}},
         {{4, 50}, {2, 40}, {5, 40}, {1, 30}}},
        // the extremes of the 16-bit range, read as signed values
        {{{0, 32767}, {399, 32767}, {200, -32768}, {100, 23}},
         {{0, 32767}, {399, 32767}, {100, 23}, {-1, 22}}},
        // a value equal to the fourth slot does not enter
        {{{1, 60}, {2, 50}, {3, 40}, {4, 30}, {5, 30}, {6, 31}},
         {{1, 60}, {2, 50}, {3, 40}, {6, 31}}},
    };
    for (const Case& c : cases) {
        std::fill(values, values + CELLS, int16_t{0});
        for (auto [cell, v] : c.cells) values[cell] = v;
        EXPECT_EQ(picked(), c.expected);
    }
}

TEST_F(Bare, PickTop4IgnoresTheSentinelSlot) {
    values[CELLS] = -32768;  // any content: the scan ends at the last cell
    values[399] = 90;
    EXPECT_EQ(picked(), (Pick{{399, 90}, {-1, 22}, {-1, 22}, {-1, 22}}));
}

// The plain reference: all cells above the threshold, value descending then cell
// ascending, the first four, padded with empty slots.
Pick reference_top4(const int16_t* values) {
    std::vector<std::pair<int, int>> all;
    for (int c = 0; c < CELLS; ++c)
        if (values[c] > 22) all.emplace_back(c, values[c]);
    std::sort(all.begin(), all.end(), [](auto a, auto b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    Pick r(all.begin(), all.begin() + std::min<std::size_t>(4, all.size()));
    while (r.size() < 4) r.emplace_back(-1, 22);
    return r;
}

TEST_F(Bare, PickTop4MatchesAFullSort) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 4000; ++round) {
        // Each round draws from a different mix: a narrow band around the threshold
        // (many ties, many exact 22s), wide signed values, sparse large values, marks,
        // or large tied values all on cells of one residue mod 8.
        const int kind = round % 5;
        const int residue = static_cast<int>(rng() % 8);
        for (int c = 0; c < CELLS; ++c) {
            int16_t v;
            switch (kind) {
                case 0: v = static_cast<int16_t>(18 + rng() % 8); break;
                case 1: v = static_cast<int16_t>(rng()); break;
                case 2: v = rng() % 50 == 0 ? static_cast<int16_t>(100 + rng() % 5) : static_cast<int16_t>(rng() % 37); break;
                case 3: v = rng() % 8 == 0 ? static_cast<int16_t>(static_cast<int>(rng() % 400) - 100) : int16_t{0}; break;
                default: v = c % 8 == residue && rng() % 3 == 0 ? static_cast<int16_t>(500 + rng() % 3) : static_cast<int16_t>(rng() % 30); break;
            }
            values[c] = v;
        }
        ASSERT_EQ(picked(), reference_top4(values)) << "round " << round;
    }
}

TEST_F(Bare, ThreatCategoryOfTheTwoLowestClasses) {
    struct Case { int best, second, category; };
    const Case cases[] = {
        {0, 0, 0}, {0, 99, 0},
        {12, 99, 12}, {12, 12, 11},
        {22, 99, 22}, {24, 34, 23}, {24, 38, 23}, {24, 44, 24}, {24, 99, 24},
        {24, 24, 22}, {26, 56, 25}, {29, 59, 25}, {29, 99, 29}, {28, 69, 26},
        {34, 34, 33}, {36, 99, 36}, {44, 44, 44}, {99, 99, 99}, {78, 78, 77},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(threat_category_of(c.best, c.second), c.category) << c.best << "/" << c.second;
    }
}

// One line code for each class that occurs in the pattern tables.
std::vector<uint16_t> code_of_each_class(const Engine& e) {
    std::vector<uint16_t> codes;
    bool seen[100] = {};
    for (int code = 0; code < CODES; ++code) {
        if (!seen[e.tables.line_class[code]]) {
            seen[e.tables.line_class[code]] = true;
            codes.push_back(static_cast<uint16_t>(code));
        }
    }
    return codes;
}

// The two lowest classes that the classification reads are the first two of the full
// ranking, for every combination of the classes that occur on four lines.
TEST(Classify, TwoLowestClassesAgreeWithTheRanking) {
    test::TestEngine t;
    Engine& e = t.e;
    const std::vector<uint16_t> code_of_class = code_of_each_class(e);
    ASSERT_GE(code_of_class.size(), 20u);
    const int cell = test::cell_at(10, 10);
    const int n = static_cast<int>(code_of_class.size());
    for (int i = 0; i < n * n * n * n; ++i) {
        for (int d = 0, k = i; d < 4; ++d, k /= n) {
            e.pos.code_x[cell][d] = code_of_class[k % n];
            e.pos.code_o[cell][d] = code_of_class[(k + d) % n];
        }
        const TwoLowest x = two_lowest_classes<SIDE_X>(e, cell);
        LineRanking r = rank_lines<SIDE_X>(e, cell);
        ASSERT_EQ(x.best, r.ranked_class[0]) << i;
        ASSERT_EQ(x.second, static_cast<uint8_t>(r.ranked_class[1])) << i;
        const TwoLowest o = two_lowest_classes<SIDE_O>(e, cell);
        r = rank_lines<SIDE_O>(e, cell);
        ASSERT_EQ(o.best, r.ranked_class[0]) << i;
        ASSERT_EQ(o.second, static_cast<uint8_t>(r.ranked_class[1])) << i;
    }
}

// The combination list a category also joins, in each view (0 for none).
struct ExtraList { int category, own, opp; };
constexpr ExtraList EXTRA_LISTS[] = {{24, 19, 21}, {25, 20, 22}};
std::pair<int, int> extra_lists_of(int category) {
    for (const ExtraList& x : EXTRA_LISTS)
        if (x.category == category) return {x.own, x.opp};
    return {0, 0};
}

// The triage tables hold, for every pair of classes 0..99 (not only those of the current
// pattern tables), the lists of the category that threat_category_of gives.
TEST(Classify, TriageTablesFollowTheCategory) {
    test::TestEngine t;
    const Engine& e = t.e;
    for (int best = 0; best < 100; ++best) {
        for (int second = 0; second < 100; ++second) {
            const int category = threat_category_of(best, second);
            const auto [own_extra, opp_extra] = extra_lists_of(category);
            const TriageLists own = e.tables.own_triage[best][second], opp = e.tables.opp_triage[best][second];
            ASSERT_EQ(own.list, e.tables.own_list_of_category[category]) << best << "/" << second;
            ASSERT_EQ(own.extra, own_extra) << best << "/" << second;
            ASSERT_EQ(opp.list, e.tables.opp_list_of_category[category]) << best << "/" << second;
            ASSERT_EQ(opp.extra, opp_extra) << best << "/" << second;
        }
    }
}

// The classification against the plain rule, for every quadruple of the classes that
// occur on four lines (every order of four values, ties included, is among them): the
// category of the full direction ranking gives the list and the combination list, and
// the lowest class is the primary class. The four-cell reading of a pass gives the same
// classes as the one-cell reading, in both views, cells repeated or not.
TEST(Classify, FastClassificationAgreesWithThePlainRule) {
    test::TestEngine t;
    Engine& e = t.e;
    const std::vector<uint16_t> code_of_class = code_of_each_class(e);
    ASSERT_GE(code_of_class.size(), 20u);
    const int n = static_cast<int>(code_of_class.size());
    const int16_t cells[4] = {static_cast<int16_t>(test::cell_at(10, 10)), static_cast<int16_t>(test::cell_at(3, 4)),
                              static_cast<int16_t>(test::cell_at(0, 0)), static_cast<int16_t>(test::cell_at(19, 19))};
    int appended[23];
    const auto append = [&](int list, int) { ++appended[list]; };
    // The plain rule in the view of side V for the cell, checked against the fast
    // classification of the generator of V (own view) and of the other side.
    const auto check = [&](auto side, int cell, int i) {
        constexpr int V = decltype(side)::value;
        const LineRanking r = rank_lines<V>(e, cell);
        const int category = threat_category_of(r.ranked_class[0], r.ranked_class[1]);
        const auto [own_extra, opp_extra] = extra_lists_of(category);
        std::fill(std::begin(appended), std::end(appended), 0);
        ASSERT_EQ(classify_own<V>(e, cell, two_lowest_classes<V>(e, cell), append), e.tables.own_list_of_category[category]) << i;
        ASSERT_EQ(primary_class<V>(e.gen)[cell], r.ranked_class[0]) << i;
        ASSERT_EQ(classify_opponent<V ^ 3>(e, cell, two_lowest_classes<V>(e, cell), append), e.tables.opp_list_of_category[category]) << i;
        for (int l = 1; l < 23; ++l) {
            ASSERT_EQ(appended[l], (l == own_extra) + (l == opp_extra)) << i << ", list " << l;
        }
    };
    for (int i = 0; i < n * n * n * n; ++i) {
        for (int k = 0; k < 4; ++k) {
            for (int d = 0, q = i; d < 4; ++d, q /= n) {
                e.pos.code_x[cells[k]][d] = code_of_class[(q + k) % n];
                e.pos.code_o[cells[k]][d] = code_of_class[(q + d + 3 * k) % n];
            }
        }
        check(std::integral_constant<int, SIDE_X>{}, cells[0], i);
        check(std::integral_constant<int, SIDE_O>{}, cells[0], i);
        if (::testing::Test::HasFatalFailure()) return;

        const int16_t repeated[4] = {cells[i % 4], cells[1], cells[i % 4], cells[3]};
        for (const int16_t* four : {cells, repeated}) {
            FourCellsLowest x, o;
            two_lowest_of_four<SIDE_X>(e, four, x);
            two_lowest_of_four<SIDE_O>(e, four, o);
            for (int k = 0; k < 4; ++k) {
                const TwoLowest in_x = two_lowest_classes<SIDE_X>(e, four[k]);
                const TwoLowest in_o = two_lowest_classes<SIDE_O>(e, four[k]);
                ASSERT_EQ(x.best[k], in_x.best) << i << ", lane " << k;
                ASSERT_EQ(x.second[k], in_x.second) << i << ", lane " << k;
                ASSERT_EQ(x.best[4 + k], in_o.best) << i << ", lane " << k;
                ASSERT_EQ(x.second[4 + k], in_o.second) << i << ", lane " << k;
                ASSERT_EQ(o.best[k], in_o.best) << i << ", lane " << k;
                ASSERT_EQ(o.second[k], in_o.second) << i << ", lane " << k;
                ASSERT_EQ(o.best[4 + k], in_x.best) << i << ", lane " << k;
                ASSERT_EQ(o.second[4 + k], in_x.second) << i << ", lane " << k;
            }
        }
    }
}

// Classification on real positions. Each case sets up the attacker's stones (and the
// defender's) around the empty cell (10, 10) and is run for X and for O as attacker:
// classify_own in the attacker's generator, classify_opponent in the defender's.
struct ClassifyCase {
    const char* name;
    std::initializer_list<std::pair<int, int>> attacker, defender;
    int best, second, category;
    int own_list, own_extra;  // extra: OWN_COMBO_VIA_THREE or OWN_COMBO_VIA_TWO (0 none)
    int opp_list, opp_extra;  // extra: OPP_COMBO_VIA_THREE or OPP_COMBO_VIA_TWO (0 none)
};

const ClassifyCase classify_cases[] = {
    {"five", {{6, 10}, {7, 10}, {8, 10}, {9, 10}}, {}, 0, 78, 0, OWN_FIVE, 0, OPP_FIVE, 0},
    // S.SS+.... in the row, ..SS+.... in the column: a four-three
    {"four-three", {{6, 10}, {8, 10}, {9, 10}, {10, 8}, {10, 9}}, {}, 24, 34, 23, OWN_FOUR_THREE, 0, OPP_FOUR_THREE, 0},
    // the same four with S..S+.... in the column (level 4)
    {"four with a three", {{6, 10}, {8, 10}, {9, 10}, {10, 6}, {10, 9}}, {},
     24, 46, 24, OWN_FOUR, OWN_COMBO_VIA_THREE, OPP_FOUR, OPP_COMBO_VIA_THREE},
    // the four alone: its own rest 4 decides
    {"four keeping a three", {{6, 10}, {8, 10}, {9, 10}}, {},
     24, 78, 24, OWN_FOUR, OWN_COMBO_VIA_THREE, OPP_FOUR, OPP_COMBO_VIA_THREE},
    // BSSS+.... with ...S+.... in the column (level 5)
    {"blocked four with a two", {{7, 10}, {8, 10}, {9, 10}, {10, 9}}, {{6, 10}},
     29, 56, 25, OWN_FOUR, OWN_COMBO_VIA_TWO, OPP_FOUR, OPP_COMBO_VIA_TWO},
    // BSSS+.... and every other line through the cell dead
    {"blocked four, dead lines", {{7, 10}, {8, 10}, {9, 10}},
     {{6, 10}, {10, 9}, {10, 11}, {9, 9}, {11, 11}, {11, 9}, {9, 11}}, 29, 99, 29, OWN_FOUR, 0, OPP_FOUR, 0},
    // two open threes: ..SS+.... in the row and in the column
    {"double three", {{8, 10}, {9, 10}, {10, 8}, {10, 9}}, {}, 34, 34, 33, OWN_DOUBLE_THREE, 0, OPP_DOUBLE_THREE, 0},
    {"open two", {{9, 10}}, {}, 56, 78, 56, OWN_WEAKER, 0, OPP_WEAKER, 0},
};

template <int A>
void check_classification(const ClassifyCase& k) {
    constexpr int D = A ^ 3;
    const int cell = test::cell_at(10, 10);
    test::TestEngine te;
    Engine& e = te.e;
    te.put(A, k.attacker);
    te.put(D, k.defender);
    const char* who = A == SIDE_X ? "X attacks" : "O attacks";

    EXPECT_EQ(test::classify_own_cell<A>(e, cell), k.own_list) << k.name << ", " << who;
    EXPECT_EQ(primary_class<A>(e.gen)[cell], k.best) << k.name << ", " << who;
    // The classification reads only the two lowest classes; they are those of the full
    // direction ranking, and give the category.
    const TwoLowest low = two_lowest_classes<A>(e, cell);
    EXPECT_EQ(low.best, k.best) << k.name << ", " << who;
    EXPECT_EQ(low.second, k.second) << k.name << ", " << who;
    EXPECT_EQ(threat_category_of(low.best, low.second), k.category) << k.name << ", " << who;
    const LineRanking r = rank_lines<A>(e, cell);
    EXPECT_EQ(r.ranked_class[0], k.best) << k.name << ", " << who;
    EXPECT_EQ(r.ranked_class[1], k.second) << k.name << ", " << who;
    for (int l : {OWN_COMBO_VIA_THREE, OWN_COMBO_VIA_TWO}) {
        const int expected = l == k.own_extra ? 1 : 0;
        ASSERT_EQ(e.gen.threat_lists[l].count(), expected) << k.name << ", list " << l << ", " << who;
        if (expected) {
            EXPECT_EQ(e.gen.threat_lists[l][1], cell);
        }
    }

    // The defender's generator sees the same cell in the attacker's view; its own
    // primary class is not touched.
    primary_class<D>(e.gen)[cell] = 77;
    EXPECT_EQ(test::classify_opponent_cell<D>(e, cell), k.opp_list) << k.name << ", " << who;
    EXPECT_EQ(primary_class<D>(e.gen)[cell], 77);
    for (int l : {OPP_COMBO_VIA_THREE, OPP_COMBO_VIA_TWO}) {
        const int expected = l == k.opp_extra ? 1 : 0;
        ASSERT_EQ(e.gen.threat_lists[l].count(), expected) << k.name << ", list " << l << ", " << who;
        if (expected) {
            EXPECT_EQ(e.gen.threat_lists[l][1], cell);
        }
    }
    for (int l = 1; l <= LAST_THREAT_LIST; ++l) {
        if (l != k.own_extra && l != k.opp_extra) {
            EXPECT_EQ(e.gen.threat_lists[l].count(), 0) << l;
        }
    }
}

TEST(Classify, CategoriesAndListsOnPositions) {
    for (const ClassifyCase& k : classify_cases) {
        check_classification<SIDE_X>(k);
        check_classification<SIDE_O>(k);
    }
}

TEST(Classify, ViewsOfTheTwoSides) {
    // X's four-three seen by O: a stone of O there only spoils X's lines.
    const int cell = test::cell_at(10, 10);
    test::TestEngine te;
    Engine& e = te.e;
    te.x({{6, 10}, {8, 10}, {9, 10}, {10, 8}, {10, 9}});
    EXPECT_EQ(test::classify_own_cell<SIDE_O>(e, cell), OWN_WEAKER);  // O to move, O's view
    EXPECT_GE(e.gen.primary_class_o[cell], 40);
    EXPECT_EQ(test::classify_opponent_cell<SIDE_X>(e, cell), OPP_WEAKER);  // X to move, O's view
    EXPECT_EQ(test::classify_own_cell<SIDE_X>(e, cell), OWN_FOUR_THREE);
    EXPECT_EQ(test::classify_opponent_cell<SIDE_O>(e, cell), OPP_FOUR_THREE);
}

TEST(Classify, OccupiedCellJoinsNoExtraList) {
    // The codes of an occupied cell stay as they were when its stone was put; the
    // category still comes out, but the cell is not listed.
    const int cell = test::cell_at(10, 10);
    test::TestEngine te;
    Engine& e = te.e;
    te.x({{6, 10}, {8, 10}, {9, 10}, {10, 6}, {10, 9}});
    te.o({{10, 10}});
    EXPECT_EQ(test::classify_own_cell<SIDE_X>(e, cell), OWN_FOUR);
    EXPECT_EQ(test::classify_opponent_cell<SIDE_O>(e, cell), OPP_FOUR);
    EXPECT_EQ(e.gen.threat_lists[OWN_COMBO_VIA_THREE].count(), 0);
    EXPECT_EQ(e.gen.threat_lists[OPP_COMBO_VIA_THREE].count(), 0);
}

template <int N>
void set_list(int16_t (&l)[N], std::initializer_list<int> cells) {
    l[0] = 0;
    for (int c : cells) l[++l[0]] = static_cast<int16_t>(c);
}
template <int N>
std::vector<int> cells_of(const int16_t (&l)[N]) {
    return std::vector<int>(l + 1, l + 1 + std::max<int>(0, l[0]));
}

TEST(IntersectDefences, KeepsTheCommonCellsInTheirOrder) {
    int16_t kept[CELLS + 1], fresh[CELLS + 1];
    kept[0] = -1;
    set_list(fresh, {5, 7, 9});
    intersect_defences(kept, fresh);  // no set yet: a copy
    EXPECT_EQ(cells_of(kept), (std::vector<int>{5, 7, 9}));

    set_list(fresh, {9, 5});
    intersect_defences(kept, fresh);
    EXPECT_EQ(kept[0], 2);
    EXPECT_EQ(cells_of(kept), (std::vector<int>{5, 9}));

    set_list(fresh, {1});
    intersect_defences(kept, fresh);
    EXPECT_EQ(kept[0], 0);  // an empty set, not "no set"

    set_list(fresh, {1, 5, 9});
    intersect_defences(kept, fresh);
    EXPECT_EQ(kept[0], 0);
}

TEST(IntersectDefences, EdgeCases) {
    int16_t kept[CELLS + 1], fresh[CELLS + 1];
    // Copying an empty first set gives an empty set.
    kept[0] = -1;
    fresh[0] = 0;
    intersect_defences(kept, fresh);
    EXPECT_EQ(kept[0], 0);

    // Repeats in the kept set stay while their cell survives.
    set_list(kept, {5, 5, 7, 0, 399});
    set_list(fresh, {399, 5, 0});
    intersect_defences(kept, fresh);
    EXPECT_EQ(cells_of(kept), (std::vector<int>{5, 5, 0, 399}));

    // A fresh set of every cell keeps everything.
    set_list(kept, {3, 398, 3});
    fresh[0] = CELLS;
    for (int c = 0; c < CELLS; ++c) fresh[c + 1] = static_cast<int16_t>(CELLS - 1 - c);
    intersect_defences(kept, fresh);
    EXPECT_EQ(cells_of(kept), (std::vector<int>{3, 398, 3}));
}

TEST_F(Bare, MarkListAndScores) {
    e.gen.cell_mark[3] = 0;
    e.gen.cell_mark[4] = 185;
    e.gen.cell_mark[5] = -7;
    int16_t list[] = {4, 3, 4, 5, 6};
    mark_list(e, list);
    EXPECT_EQ(e.gen.cell_mark[3], 1);
    EXPECT_EQ(e.gen.cell_mark[4], 185);
    EXPECT_EQ(e.gen.cell_mark[5], -7);
    EXPECT_EQ(e.gen.cell_mark[6], 1);
    EXPECT_EQ(e.gen.cell_mark[7], 0);

    for (int c = 0; c < CELLS; ++c) { e.pos.score_x[c] = 100; e.pos.score_o[c] = 1000; }
    e.gen.cell_mark[7] = 32767;  // wraps around in 16 bits
    e.pos.score_x[7] = 1;
    e.gen.cell_mark[8] = 10;
    e.pos.score_x[8] = -30;     // marks may turn negative
    add_scores_to_marks<SIDE_X>(e);
    EXPECT_EQ(e.gen.cell_mark[3], 101);
    EXPECT_EQ(e.gen.cell_mark[4], 285);
    EXPECT_EQ(e.gen.cell_mark[5], 93);
    EXPECT_EQ(e.gen.cell_mark[7], -32768);
    EXPECT_EQ(e.gen.cell_mark[8], -20);
    EXPECT_EQ(e.gen.cell_mark[0], 0);
    EXPECT_EQ(e.gen.cell_mark[399], 0);

    add_scores_to_marks<SIDE_O>(e);
    EXPECT_EQ(e.gen.cell_mark[3], 1101);
    EXPECT_EQ(e.gen.cell_mark[7], -31768);
    EXPECT_EQ(e.gen.cell_mark[0], 0);
}

}  // namespace
