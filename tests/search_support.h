// Helpers for the search tests: stones from a compact text ("X7,9 O6,8 ...", column then
// row, in the order played), positions from the engine's own games, and an engine set up
// for searching (thresholds built, root side fixed, no clock unless a test sets one).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/place_stone.h"
#include "common/engine.h"
#include "common/stone_text.h"
#include "movegen/width.h"
#include "tests/support.h"

namespace pentad::test {

using Stone = TextStone;

// The stones of a compact text that the test writes; a malformed one fails the test.
inline std::vector<Stone> parse_stones(const char* text) {
    std::vector<Stone> stones;
    EXPECT_TRUE(parse_stone_text(text, stones)) << "malformed stones: " << text;
    return stones;
}

// Board text (20 rows of 20 letters) of the stones.
inline std::string board_text_of(const char* text) {
    std::string rows;
    char letters[CELLS];
    EXPECT_TRUE(stone_text_letters(text, letters)) << "malformed stones: " << text;
    for (int r = 0; r < BOARD_SIZE; ++r) rows += std::string(letters + BOARD_SIZE * r, BOARD_SIZE) + "\n";
    return rows;
}

// A self-play game of the engine: a quiet start, then X's attack on the left.
constexpr const char* GAME_A =
    "X7,9 O6,8 X8,8 O6,10 X7,7 O9,9 X7,6 O7,10 X8,10 O8,9 X9,8 O6,9 X6,7 O6,11 X6,12 O5,8 "
    "X4,7 O8,7 X5,10 O7,8 X4,8 O5,7 X4,6 O4,5 X5,12 O4,10 X5,5 O6,6 X4,11 O6,13 X9,11 O12,9";

// The first n stones of a game.
inline std::string first_stones(const char* game, int n) {
    std::string out;
    int taken = 0;
    for (const char* p = game; *p && taken < n; ++p) {
        if (*p == ' ') continue;
        const char* end = std::strchr(p, ' ');
        if (!end) end = p + std::strlen(p);
        if (!out.empty()) out += ' ';
        out.append(p, end);
        ++taken;
        p = end - 1;
    }
    return out;
}

struct SearchEngine : TestEngine {
    SearchEngine() {
        build_budget_thresholds(e);
        e.search.root_side = SIDE_X;
        e.limits.no_time_limit = 1;
    }
    void play(const std::string& stones) {
        for (const Stone& s : parse_stones(stones.c_str())) place_stone(e, s.cell, s.side);
    }
};

}  // namespace pentad::test
