// A fresh engine is zeroed apart from the values that start non-zero.
#include <gtest/gtest.h>

#include "common/engine.h"

TEST(Engine, FreshEngineIsZeroed) {
    pentad::FixedPlatform platform;
    auto e = pentad::make_engine(&platform);
    EXPECT_EQ(e->rand_state, 1u);
    EXPECT_EQ(e->strict_opening, 1);
    EXPECT_EQ(e->move_number, 0);
    EXPECT_EQ(e->score_x[400], 0);
}
