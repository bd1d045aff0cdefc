// The pick guided by block maxima against pick_top4: the same four cells and values on
// random arrays (few and many large values, ties, negative values, values at the
// threshold), and after cells are zeroed one by one as the triage takes them.
#include <gtest/gtest.h>

#include <random>

#include "movegen/block_pick.h"
#include "movegen/gen_interface.h"
#include "tests/support.h"

namespace {

using namespace pentad;

void expect_same_pick(Engine& e, const int16_t* values, const BlockPick& b, const char* what, int round) {
    pick_top4(e, values);
    int16_t cell[4], score[4];
    for (int i = 0; i < 4; ++i) cell[i] = e.gen.top4_cell[i], score[i] = e.gen.top4_score[i];
    pick_top4_blocks(e, b);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(e.gen.top4_cell[i], cell[i]) << what << " round " << round << " slot " << i;
        ASSERT_EQ(e.gen.top4_score[i], score[i]) << what << " round " << round << " slot " << i;
    }
}

TEST(BlockPick, SameAsPickTop4WhileCellsAreZeroed) {
    test::TestEngine t;
    Engine& e = t.e;
    std::mt19937 rng(17);
    struct Kind { const char* name; int low, span, big; };
    const Kind kinds[] = {
        {"flat", 20, 6, 0},          // values around the threshold, many ties
        {"few large", 0, 40, 8},     // a handful of large values among small ones
        {"many large", 0, 3000, 0},  // spread values
        {"signed", -400, 800, 5},    // negative values too
    };
    for (const Kind& k : kinds) {
        for (int round = 0; round < 200; ++round) {
            int16_t values[CELLS + 1];
            for (int c = 0; c < CELLS; ++c) values[c] = static_cast<int16_t>(k.low + static_cast<int>(rng() % k.span));
            for (int i = 0; i < k.big; ++i) values[rng() % CELLS] = static_cast<int16_t>(200 + rng() % 20000);
            values[CELLS] = SCORE_SENTINEL;
            BlockPick b;
            b.build(values);
            // Zero the picked cells pass by pass, as the triage does, until nothing is left
            // or twelve passes have run.
            for (int pass = 0; pass < 12; ++pass) {
                expect_same_pick(e, values, b, k.name, round);
                for (int i = 0; i < 4 && e.gen.top4_score[i] > e.tables.candidate_threshold; ++i) {
                    values[e.gen.top4_cell[i]] = 0;
                    b.zero(e.gen.top4_cell[i]);
                }
            }
            // And cells zeroed anywhere, in any order.
            for (int i = 0; i < 40; ++i) {
                const int c = static_cast<int>(rng() % CELLS);
                values[c] = 0;
                b.zero(c);
                expect_same_pick(e, values, b, k.name, round);
            }
        }
    }
}

}  // namespace
