// The state of one decision's search: the run constants the turn driver sets, the root
// and node search with its line buffer, the deepening mode's record, and the stones of
// the search line.
#pragma once

#include <cstdint>

#include "common/types.h"

namespace pentad {

// One root search of a deepening decision: its root budget, the nodes and milliseconds
// it took, the move it chose, and whether it finished within the time limit.
struct DeepeningStep {
    int32_t budget;
    uint64_t nodes;
    int64_t ms;
    int16_t move;
    uint8_t finished;
};

constexpr int DEEPENING_STEPS = 8;  // room for every budget up to the deepening cap

// How the root chose its move (root_decision): by the search's value, or in a position
// decided without one.
constexpr uint8_t ROOT_SEARCHED = 0;  // best_score is the searched value
constexpr uint8_t ROOT_WIN = 1;       // a win found at once, no search
constexpr uint8_t ROOT_SINGLE = 2;    // a single candidate, no search
constexpr uint8_t ROOT_QUIET = 3;     // a quiet position: nothing to search
constexpr uint8_t ROOT_LOST = 4;      // no candidate defends: the first cell examined
constexpr uint8_t ROOT_BOOK = 5;      // the book move played outright
constexpr uint8_t ROOT_UNVALUED = 6;  // the clock ran out inside the first move's search

// The counters a line carries down to its nodes (search/node.h). Each node works on its
// own copy, so a change reaches only the node's descendants.
struct LineCounts {
    // [0] keeps the side to move from a wide list (the generator offers one only at 0);
    // [1], [2]: the fours X and O made on the line, which the leaf value weighs.
    int16_t path_counts[3];
    int16_t wide_counts[3];  // [s]: the wide lists side s received on the line
};

struct SearchState {
    // ---- run constants and options
    int32_t root_budget;
    int32_t root_budget_override;  // developer tool: replaces root_budget in think when > 0
    int32_t width_base;
    int32_t root_width;
    int32_t depth_limit;           // raised by the extensions while they run
    int32_t leaf_width;            // moves a leaf selection keeps, set by think
    uint8_t deepen;                // the deepening mode: set by the deep programs and the tool
    uint8_t memo_off;              // developer tool and tests: search without the memo

    // ---- search width helpers
    int32_t budget_thresholds[12];

    // ---- root and node search
    int32_t root_side;
    CellList<MOVE_LIST_CAPACITY> root_moves;
    LineCounts root_counts;
    Line best_line;
    int32_t best_score;
    int32_t extension_count;
    uint8_t think_ran;        // think() was entered (developer tool reporting)
    uint8_t root_searched;    // at least one root move was searched
    uint8_t root_decision;    // how the root chose its move: ROOT_SEARCHED ...
    uint64_t nodes;           // search_node calls, for the bench fingerprint

    // ---- deepening mode (off by default): the root search again at larger budgets
    int32_t budget_reached;   // root budget of the search whose result is played
    DeepeningStep deepening[DEEPENING_STEPS];
    int32_t deepening_count;  // root searches run, entries of deepening

    // ---- the stones of the search line below the root, the node's own last: the first
    // placed_stones of them are on the board, the rest only in the stone sets until a node
    // below needs the board (search/node.cpp)
    int16_t line_cell[CELLS + 1];
    uint8_t line_side[CELLS + 1];
    int32_t line_stones;
    int32_t placed_stones;
    uint8_t memo_live;  // a root search is running and the generator memo answers its nodes
};

}  // namespace pentad
