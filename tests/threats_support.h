// Helpers for the threat-detector tests: snapshots of the board state that the detectors
// must leave untouched, threat lists set by hand, and cell lists by coordinates.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/engine.h"
#include "tests/support.h"

namespace pentad::test {

using Cells = std::vector<std::pair<int, int>>;

// Board, both code arrays and both score arrays at one moment.
struct BoardSnapshot {
    int32_t board[CELLS];
    uint16_t code_x[CELLS][4], code_o[CELLS][4];
    int16_t score_x[CELLS + 1], score_o[CELLS + 1];

    explicit BoardSnapshot(const Engine& e) {
        std::memcpy(board, e.pos.board, sizeof board);
        std::memcpy(code_x, e.pos.code_x, sizeof code_x);
        std::memcpy(code_o, e.pos.code_o, sizeof code_o);
        std::memcpy(score_x, e.pos.score_x, sizeof score_x);
        std::memcpy(score_o, e.pos.score_o, sizeof score_o);
    }
    bool same_codes(const Engine& e) const {
        return std::memcmp(code_x, e.pos.code_x, sizeof code_x) == 0 && std::memcmp(code_o, e.pos.code_o, sizeof code_o) == 0;
    }
    bool same_scores(const Engine& e) const {
        return std::memcmp(score_x, e.pos.score_x, sizeof score_x) == 0 &&
               std::memcmp(score_o, e.pos.score_o, sizeof score_o) == 0;
    }
    bool same_board(const Engine& e) const { return std::memcmp(board, e.pos.board, sizeof board) == 0; }
    bool same_as(const Engine& e) const { return same_board(e) && same_codes(e) && same_scores(e); }
};

inline void set_list(Engine& e, int n, std::initializer_list<std::pair<int, int>> cells) {
    auto& l = e.gen.threat_lists[n];
    l[0] = 0;
    for (auto [x, y] : cells) l[++l[0]] = static_cast<int16_t>(cell_at(x, y));
}

// The cells of an int16 cell list as coordinates.
inline Cells list_cells(const int16_t* list) {
    Cells r;
    for (int i = 1; i <= list[0]; ++i) r.emplace_back(list[i] % 20, list[i] / 20);
    return r;
}

inline std::pair<int, int> xy(int cell) { return {cell % 20, cell / 20}; }

}  // namespace pentad::test
