// The strong brain's threat answers: the defences against an open three, and the
// threat solver's wins by fours and by fours and threes, with the lines that refute them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "strong/movegen.h"
#include "strong/threat_solver.h"
#include "tests/strong_support.h"

namespace pentad::strong {
namespace {

using test::picture_board;
using test::sq;
using test::sq_name;

std::set<std::string> defence_names(Board& b) {
    ScoredMove moves[MAX_MOVES];
    const int n = generate_defences(b, moves);
    std::set<std::string> names;
    for (int i = 0; i < n; ++i) names.insert(sq_name(moves[i].sq));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(n)) << "no cell twice";
    return names;
}

TEST(StrongDefences, AnOpenThreeIsStoppedAtItsEndsOnly) {
    // O's straight three on row 10; X to move.
    auto b = picture_board({{"OOO"}, 6, 10}, 0);
    EXPECT_EQ(defence_names(*b), (std::set<std::string>{"5,10", "9,10"}));
}

TEST(StrongDefences, ASplitThreeHasThreeDefencesAndOwnFoursComeToo) {
    // O's split three O.OO on row 10; X has a closed three on row 2 (fours at 6,2 and 7,2).
    auto b = picture_board({{".OXXX", "", "", "", "", "", "", "", "......O.OO"}, 1, 2}, 0);
    EXPECT_EQ(defence_names(*b), (std::set<std::string>{"6,10", "8,10", "11,10", "6,2", "7,2"}));
}

TEST(StrongDefences, NoDefenceAgainstTwoSeparateThrees) {
    auto b = picture_board({{"OOO", "", "", "", "", "", "OOO"}, 3, 3}, 0);
    EXPECT_TRUE(defence_names(*b).empty());
}

// Against a four-three point every cell that stops it is listed: each cell the brute force
// finds (after it, no win by fours for the opponent) is among the defences, and the list
// is a small part of the candidates. When the block of the four's five point makes a four
// of the defender's own, nothing need be taken now.
TEST(StrongDefences, AFourThreeIsStoppedByTheCellsThatSpoilIt) {
    const test::Picture cases[] = {
        {{"XOOO", "....O", "....O"}, 5, 10},          // O: 9,10 makes the four of row 10 and an open three
        {{"XOO.O", ".....", "...O.", "...O."}, 5, 9},  // a split four and a column three
    };
    for (const test::Picture& p : cases) {
        auto b = picture_board(p, 0);
        ASSERT_GT(b->count(1, THREAT_FOUR_THREE), 0);
        ScoredMove moves[MAX_MOVES];
        const int n = generate_four_three_defences(*b, moves);
        std::set<std::string> listed;
        for (int i = 0; i < n; ++i) listed.insert(sq_name(moves[i].sq));
        ThreatSolver solver;
        int truth = 0, candidates = 0;
        for (Sq s = 0; s < GRID; ++s) {
            if (!b->candidate(s)) continue;
            ++candidates;
            b->play(s);
            const bool stops = !solver.vcf(*b, 6, 100000);
            b->undo();
            if (stops && b->threat(s, 0) < THREAT_FOUR) {
                ++truth;
                EXPECT_TRUE(listed.count(sq_name(s))) << sq_name(s);
            }
        }
        EXPECT_GT(truth, 0);
        EXPECT_LT(n, candidates / 3);
    }
    // X's three on column 10 runs through O's five point 10,10: blocking it makes X's four.
    auto b = picture_board({{".....X", ".....X", ".....X", "", "XOOO", "....O", "....O"}, 5, 6}, 0);
    ASSERT_GT(b->count(1, THREAT_FOUR_THREE), 0);
    ScoredMove moves[MAX_MOVES];
    EXPECT_EQ(generate_four_three_defences(*b, moves), 0);
}

TEST(StrongSolver, FindsAWinByAFourThree) {
    // X: a closed three on row 5 and two stones on column 8: 8,5 is a four and an open three.
    auto b = picture_board({{"OXXX.", "....X", "....X"}, 4, 5}, 0);
    ThreatSolver solver;
    ThreatLine line;
    ASSERT_TRUE(solver.vcf(*b, 10, 100000, &line));
    ASSERT_GE(line.length, 3);
    EXPECT_EQ(sq_name(line.moves[0]), "8,5");
    EXPECT_EQ(sq_name(line.moves[1]), "9,5");  // the only block
    EXPECT_EQ(line.plies_to_five, 5);
    EXPECT_FALSE(solver.aborted());
}

TEST(StrongSolver, ABlockThatMakesAFourEndsTheFours) {
    // As before, but O's block at 9,5 makes O's own four (O on 10..12,5 beyond it): X must
    // answer it and the three comes too late.
    auto b = picture_board({{"OXXX..OOO", "....X", "....X"}, 4, 5}, 0);
    ThreatSolver solver;
    EXPECT_FALSE(solver.vcf(*b, 10, 100000));
}

TEST(StrongSolver, ADoubleThreeWinsByThreatsOnly) {
    // X: 7,7 makes two open threes; no four anywhere.
    auto b = picture_board({{"XX.", "..X", "..X"}, 5, 7}, 0);
    ThreatSolver solver;
    EXPECT_FALSE(solver.vcf(*b, 10, 100000));
    ThreatLine line;
    ASSERT_TRUE(solver.vct(*b, 3, 100000, &line));
    EXPECT_EQ(sq_name(line.moves[0]), "7,7");
}

TEST(StrongSolver, AThreeIsTooSlowAgainstTheDefendersOpenFour) {
    // The same double three, but O already has an open three of its own.
    auto b = picture_board({{"XX.", "..X", "..X", "", "", "", "", "", "", "OOO"}, 5, 7}, 0);
    ThreatSolver solver;
    EXPECT_FALSE(solver.vct(*b, 4, 100000));
}

TEST(StrongSolver, TheNodeLimitStopsAndSaysSo) {
    auto b = picture_board({{"X.X", "", "X.X", "", "", "", "O.O.O"}, 5, 5}, 0);
    ThreatSolver solver;
    solver.vct(*b, 6, 10);
    EXPECT_TRUE(solver.aborted());
    EXPECT_LE(solver.nodes(), 11u);
}

}  // namespace
}  // namespace pentad::strong
