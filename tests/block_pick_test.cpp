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

// The pick over the copy equals pick_top4 over the values; returns it.
Top4Picks expect_same_pick(const Engine& e, const int16_t* values, const BlockPick& b, const char* what, int round) {
    const Top4Picks plain = pick_top4(e, values);
    const Top4Picks blocks = pick_top4_blocks(e, b);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(blocks.top4_cell[i], plain.top4_cell[i]) << what << " round " << round << " slot " << i;
        EXPECT_EQ(blocks.top4_score[i], plain.top4_score[i]) << what << " round " << round << " slot " << i;
    }
    return blocks;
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
                const Top4Picks p = expect_same_pick(e, values, b, k.name, round);
                for (int i = 0; i < 4 && p.top4_score[i] > e.tables.candidate_threshold; ++i) {
                    values[p.top4_cell[i]] = 0;
                    b.zero(p.top4_cell[i]);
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
