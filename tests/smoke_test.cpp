// A fresh engine is zeroed apart from the values that start non-zero, also when its
// memory was used before.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "common/engine.h"

TEST(Engine, FreshEngineIsZeroed) {
    pentad::FixedPlatform platform;
    auto e = pentad::make_engine(&platform);
    EXPECT_EQ(e->rand_state, 1u);
    EXPECT_EQ(e->strict_opening, 1);
    EXPECT_EQ(e->move_number, 0);
    EXPECT_EQ(e->score_x[400], 0);
}

TEST(Engine, EngineOnReusedMemoryIsZeroed) {
    pentad::FixedPlatform platform;
    for (int round = 0; round < 3; ++round) {
        {
            auto dirty = pentad::make_engine(&platform);
            std::memset(static_cast<void*>(dirty.get()), 0xAB, sizeof(pentad::Engine));
        }
        auto e = pentad::make_engine(&platform);
        const auto* bytes = reinterpret_cast<const unsigned char*>(e.get());
        // Every byte outside the members with initialisers is zero.
        const std::size_t skip[][2] = {
            {offsetof(pentad::Engine, platform), sizeof e->platform},
            {offsetof(pentad::Engine, rand_state), sizeof e->rand_state},
            {offsetof(pentad::Engine, strict_opening), sizeof e->strict_opening},
        };
        std::size_t nonzero = 0;
        for (std::size_t i = 0; i < sizeof(pentad::Engine); ++i) {
            bool skipped = false;
            for (const auto& s : skip) skipped |= i >= s[0] && i < s[0] + s[1];
            if (!skipped && bytes[i] != 0) ++nonzero;
        }
        EXPECT_EQ(nonzero, 0u) << "round " << round;
        EXPECT_EQ(e->rand_state, 1u);
        EXPECT_EQ(e->strict_opening, 1);
        EXPECT_EQ(e->platform, &platform);
    }
}
