// A fresh engine's own state is zero apart from the values that start non-zero, also
// when its memory held an engine before; a fresh generator memo holds no entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "common/engine.h"
#include "search/gen_memo.h"
#include "tests/support.h"

namespace pentad {
namespace {

// T is deduced from a reference, so an array argument keeps its array type and sizeof spans every
// element; a scalar goes through the same byte scan.
template <class T>
bool zero(const T& member) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&member);
    return std::all_of(bytes, bytes + sizeof member, [](unsigned char b) { return b == 0; });
}

// Fills five members with a non-zero byte, so a field that construction fails to reset shows up in
// zero(). The platform and tables members are not overwritten.
void dirty(Engine& e) {
    std::memset(static_cast<void*>(&e.game), 0xAB, sizeof e.game);
    std::memset(static_cast<void*>(&e.limits), 0xAB, sizeof e.limits);
    std::memset(static_cast<void*>(&e.search), 0xAB, sizeof e.search);
    std::memset(static_cast<void*>(&e.pos), 0xAB, sizeof e.pos);
    std::memset(static_cast<void*>(&e.gen), 0xAB, sizeof e.gen);
}

TEST(Engine, FreshEngineIsZeroedAlsoOnReusedMemory) {
    FixedPlatform platform;
    for (int round = 0; round < 3; ++round) {
        {
            // The inner scope destroys the dirtied engine before the next one is built, which lets
            // the allocator hand the same memory back. Reuse is not checked, so the rounds only
            // give it more chances.
            test::OwnedEngine used(&platform);
            dirty(*used);
        }
        test::OwnedEngine fresh(&platform);
        const Engine& e = *fresh;
        EXPECT_EQ(e.platform, &platform);
        EXPECT_EQ(&e.tables, &test::test_tables());
        // These two start at 1, so they are compared by value, and the game fields are passed to
        // zero() one by one because the struct as a whole is not zero.
        EXPECT_EQ(e.game.rand_state, 1u);
        EXPECT_EQ(e.game.strict_opening, 1);
        EXPECT_TRUE(zero(e.game.board_letters) && zero(e.game.game_record) && zero(e.game.cell_bonus) &&
                    zero(e.game.move_number) && zero(e.game.book_hit))
            << "round " << round;
        EXPECT_TRUE(zero(e.limits.turn_time_s) && zero(e.limits.game_time_ms) &&
                    zero(e.limits.info_timeout_turn_ms) && zero(e.limits.no_time_limit));
        EXPECT_TRUE(zero(e.search.root_budget_override) && zero(e.search.best_line) && zero(e.search.nodes) &&
                    zero(e.search.deepening_count) && zero(e.search.line_stones) && zero(e.search.memo_off));
        EXPECT_TRUE(zero(e.pos.board) && zero(e.pos.stone_bits) && zero(e.pos.code_x) && zero(e.pos.code_o) &&
                    zero(e.pos.score_x) && zero(e.pos.score_o));
        EXPECT_TRUE(zero(e.gen.threat_lists) && zero(e.gen.cell_mark) && zero(e.gen.excluded_cells));
    }
}

TEST(Engine, FreshMemoHoldsNoEntry) {
    const GenMemoPtr memo = make_gen_memo();
    EXPECT_EQ(memo->epoch, 0u);
    // ASSERT ends the test at the first bad entry instead of reporting a failure for each one.
    for (const GenMemoEntry& entry : memo->entries) ASSERT_EQ(entry.epoch, 0u);
}

}  // namespace
}  // namespace pentad
