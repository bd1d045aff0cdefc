// Test support: fresh engines with the tables built and the evaluation initialised,
// and stones placed by coordinates.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "board/board_model.h"
#include "board/place_stone.h"
#include "board/tables.h"
#include "common/engine.h"
#include "movegen/gen_interface.h"
#include "search/gen_memo.h"
#include "search/root.h"

namespace pentad::test {

inline int cell_at(int x, int y) { return 20 * y + x; }

// The tables of the embedded data blocks, built once for the test process and shared
// read-only by every test engine.
inline const Tables& test_tables() {
    static const std::unique_ptr<Tables> tables = make_tables(nullptr);
    return *tables;
}

// An engine on the shared tables with a memo of its own and nothing else set: what a
// front end has before a decision.
struct OwnedEngine {
    GenMemoPtr memo = make_gen_memo();
    std::unique_ptr<Engine> engine;
    Engine& e;
    explicit OwnedEngine(Platform* platform) : engine(make_engine(test_tables(), *memo, platform)), e(*engine) {}
    Engine* operator->() { return engine.get(); }
    Engine& operator*() { return *engine; }
};

// A fresh engine on the shared tables (or on others a test made), with a memo of its
// own, the empty board and the run constants.
struct TestEngine {
    FixedPlatform platform;
    GenMemoPtr memo = make_gen_memo();
    std::unique_ptr<Engine> engine;
    Engine& e;

    explicit TestEngine(const Tables& tables = test_tables())
        : engine(make_engine(tables, *memo, &platform)), e(*engine) {
        set_empty_board(e.pos, e.tables);
        e.search.root_budget = ROOT_BUDGET;
        e.search.width_base = WIDTH_BASE;
        e.search.root_width = ROOT_WIDTH;
        e.search.depth_limit = DEPTH_LIMIT;
        e.search.leaf_width = 12;
    }
    // Real stones, placed with the incremental update.
    void put(int side, std::initializer_list<std::pair<int, int>> cells) {
        for (auto [x, y] : cells) place_stone(e, cell_at(x, y), side);
    }
    void x(std::initializer_list<std::pair<int, int>> cells) { put(SIDE_X, cells); }
    void o(std::initializer_list<std::pair<int, int>> cells) { put(SIDE_O, cells); }
};

// A middle game of 24 stones around the centre, alternately X and O, for the benchmarks.
inline void play_middle_game(TestEngine& t) {
    static constexpr int stones[][2] = {
        {9, 9},  {10, 10}, {10, 9},  {8, 9},   {11, 8},  {11, 10}, {9, 10}, {12, 7},
        {8, 8},  {10, 8},  {9, 7},   {7, 9},   {10, 11}, {12, 9},  {8, 11}, {11, 11},
        {9, 11}, {7, 7},   {12, 10}, {13, 11}, {9, 12},  {11, 12}, {8, 10}, {6, 8},
    };
    int side = SIDE_X;
    for (const auto& s : stones) {
        place_stone(t.e, cell_at(s[0], s[1]), side);
        side ^= 3;
    }
}

// The triage's classification of one cell, its classes read alone and its combination
// list appended to the engine's threat lists (the generator reads four cells at once and
// keeps the counts in locals).
inline void append_to_threat_list(Engine& e, int list, int cell) {
    auto& l = e.gen.threat_lists[list];
    l[++l[0]] = static_cast<int16_t>(cell);
}
template <int S> int classify_own_cell(Engine& e, int cell) {
    return classify_own<S>(e, cell, two_lowest_classes<S>(e, cell),
                           [&e](int list, int c) { append_to_threat_list(e, list, c); });
}
template <int S> int classify_opponent_cell(Engine& e, int cell) {
    return classify_opponent<S>(e, cell, two_lowest_classes<S ^ 3>(e, cell),
                                [&e](int list, int c) { append_to_threat_list(e, list, c); });
}

}  // namespace pentad::test
