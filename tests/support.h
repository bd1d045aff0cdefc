// Test support: fresh engines with the tables built and the evaluation initialised,
// and stones placed by coordinates.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "board/params.h"
#include "board/place_stone.h"
#include "board/tables.h"
#include "book/book.h"
#include "common/engine.h"
#include "search/root.h"

namespace pentad::test {

inline int cell_at(int x, int y) { return 20 * y + x; }

struct TestEngine {
    FixedPlatform platform;
    std::unique_ptr<Engine> engine;
    Engine& e;

    TestEngine() : engine(make_engine(&platform)), e(*engine) {
        load_tables(e);
        load_book(e);
        build_tables(e);
        set_params(e);
        init_evaluation(e);
        e.root_budget = ROOT_BUDGET;
        e.width_base = WIDTH_BASE;
        e.root_width = ROOT_WIDTH;
        e.depth_limit = DEPTH_LIMIT;
        e.params.leaf_width = 12;
    }
    // Real stones, placed with the incremental update.
    void put(int side, std::initializer_list<std::pair<int, int>> cells) {
        for (auto [x, y] : cells) place_stone(e, cell_at(x, y), side);
    }
    void x(std::initializer_list<std::pair<int, int>> cells) { put(SIDE_X, cells); }
    void o(std::initializer_list<std::pair<int, int>> cells) { put(SIDE_O, cells); }
};

}  // namespace pentad::test
