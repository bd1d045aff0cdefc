// The invariant guards of the checked builds: each one aborts with its message when the
// state it watches differs on return, and keeps quiet when the routine took back what
// it put. In other builds they compile to nothing.
#include <gtest/gtest.h>

#include "board/place_stone.h"
#include "common/checks.h"
#include "tests/support.h"

namespace pentad {
namespace {

using test::cell_at;
using test::TestEngine;

// A routine that puts a stone and takes it back: the guards must not fire.
void put_and_take_back(Engine& e) {
    PENTAD_STATE_GUARD(e);
    PENTAD_BOARD_GUARD(e);
    place_stone(e, cell_at(9, 9), SIDE_X);
    place_stone(e, cell_at(10, 9), SIDE_O);
    remove_stone(e, cell_at(10, 9));
    remove_stone(e, cell_at(9, 9));
}

#ifdef PENTAD_CHECKS

void leave_a_stone(Engine& e) {
    PENTAD_STATE_GUARD(e);
    place_stone(e, cell_at(9, 9), SIDE_X);
}
void change_a_code(Engine& e) {
    PENTAD_STATE_GUARD(e);
    ++e.pos.code_o[cell_at(3, 4)][2];
}
void change_a_score(Engine& e) {
    PENTAD_STATE_GUARD(e);
    ++e.pos.score_x[cell_at(3, 4)];
}
void leave_a_stone_under_board_guard(Engine& e) {
    PENTAD_BOARD_GUARD(e);
    e.pos.board[cell_at(0, 19)] = SIDE_O;
}
void fail_a_check() { PENTAD_CHECK(1 + 1 == 3, "arithmetic"); }

TEST(InvariantChecksDeathTest, EveryGuardAbortsNamingWhatChangedAndWhere) {
    TestEngine t;
    EXPECT_DEATH(leave_a_stone(t.e), "invariant broken: board after leave_a_stone");
    EXPECT_DEATH(change_a_code(t.e), "invariant broken: line codes after change_a_code");
    EXPECT_DEATH(change_a_score(t.e), "invariant broken: scores after change_a_score");
    EXPECT_DEATH(leave_a_stone_under_board_guard(t.e), "invariant broken: board after leave_a_stone_under_board_guard");
    EXPECT_DEATH(fail_a_check(), "invariant broken: arithmetic after fail_a_check");
}

#else

TEST(InvariantChecks, CompileToNothingInUncheckedBuilds) {
    PENTAD_CHECK(1 + 1 == 3, "arithmetic");
    SUCCEED();
}

#endif

TEST(InvariantChecks, AStoneTakenBackPassesEveryGuard) {
    TestEngine t;
    t.x({{8, 8}});
    put_and_take_back(t.e);
    EXPECT_EQ(t.e.pos.board[cell_at(9, 9)], EMPTY);
}

}  // namespace
}  // namespace pentad
