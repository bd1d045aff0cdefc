// The per-run engine object: every piece of state that one run of the engine keeps,
// under the names the routines use. It is created zeroed (value-initialised) and
// lives for one decision; tests create as many fresh engines as they like.
// The routines that work on it are plain functions in the subsystem folders.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "common/platform.h"
#include "common/types.h"

namespace pentad {

struct Params {
    int32_t leaf_width;        // moves a leaf selection keeps: 12, or 16 from move 12
    int32_t level_value[LEVELS];  // value of a line level, LEVEL_FIVE .. LEVEL_DEAD
    int32_t counter_five_bonus;
    int32_t mark_bonus;
    int32_t linked_discount;
    int32_t leaf_four_weight;
    int32_t path_weight;
    int32_t defence_value;
};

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

// The stones of one side as a bit per cell.
constexpr int STONE_WORDS = (CELLS + 63) / 64;

constexpr int GEN_MEMO_BITS = 16;
constexpr int GEN_MEMO_MOVES = 32;  // room for the widest inner list (24 cells)

// One position of the search's generator memo (search/gen_memo.h): the position (the
// stone sets of X and O and the side to move), the epoch of the root search that wrote
// it, and what a node reads of the generator's answer there. No over-alignment: the
// engine comes from calloc, which promises 16 bytes.
struct GenMemoEntry {
    uint64_t stones[2][STONE_WORDS];
    uint32_t epoch;      // 0: never written
    uint8_t side;
    uint8_t flags;       // GenMemoFlag bits
    int16_t defence_count;
    int32_t leaf_base;   // leaf value without the path term
    uint8_t inner_width; // width the inner list was selected with
    uint8_t count;       // cells of the inner list, or of the decided list
    uint8_t leaf_count;  // cells of the leaf list
    uint32_t four_mask;  // bit i - 1: moves[i] makes a four for the side to move
    int16_t moves[GEN_MEMO_MOVES];
};

struct Engine {
    // ---- platform (clock, date, tone); set by whoever creates the engine
    Platform* platform = nullptr;

    // ---- turn driver and position files
    char board_letters[CELLS];
    char side_letter;
    int32_t move_number;
    int16_t game_record[402];
    uint32_t rand_state = 1;
    int32_t root_budget;
    int32_t root_budget_override;  // developer tool: replaces root_budget in think when > 0
    int32_t width_base;
    int32_t root_width;
    int32_t depth_limit;
    int32_t turn_time_s;
    int32_t game_time_ms;
    int32_t info_timeout_turn_ms;  // INFO.DAT / pipe timeout_turn cap in ms, 0 when none

    // ---- opening rules
    int16_t cell_bonus[CELLS];
    uint8_t book_hit;
    uint8_t strict_opening = 1;

    // ---- opening book (bytes of the "japanese" block)
    uint8_t book[65535];
    uint16_t book_size;
    uint8_t book_loaded;

    // ---- time budget
    int32_t time_limit_ms;
    uint8_t no_time_limit;  // developer tool: time_up never true
    uint8_t pipe_brain;     // set by the pipe front end: a running process, clock from the command

    // ---- root and node search
    CellList<MOVE_LIST_CAPACITY> root_moves;
    int16_t root_path_counts[3];
    int16_t root_wide_counts[3];
    Line best_line;
    int32_t best_score;
    int32_t extension_count;
    uint8_t think_ran;        // think() was entered (developer tool reporting)
    uint8_t root_searched;    // at least one root move was searched
    uint8_t root_decision;    // how the root chose its move (search/root.h)
    uint64_t nodes;           // search_node calls, for the bench fingerprint

    // ---- deepening mode (off by default): the root search again at larger budgets
    uint8_t deepen;                 // set by the deep programs and the developer tool
    int32_t budget_reached;         // root budget of the search whose result is played
    DeepeningStep deepening[DEEPENING_STEPS];
    int32_t deepening_count;        // root searches run, entries of deepening

    // ---- search width helpers
    int32_t budget_thresholds[12];

    // ---- board model
    int16_t cell_x[CELLS];
    int16_t cell_y[CELLS];
    int32_t board[CELLS];
    uint64_t stone_bits[3][STONE_WORDS];  // by side (entry 0 unused), kept by place_stone
    uint8_t dir_step[4];
    uint16_t reach_back[CELLS][4];
    uint16_t reach_fwd[CELLS][4];
    uint16_t code_x[CELLS][4];
    uint16_t code_o[CELLS][4];
    // digit weights by distance k = 1..4 (slot 0 is 0): own digit, opponent digit,
    // and the negated pair for taking a stone back
    int16_t weight_ahead[5], weight_ahead2[5], weight_ahead_neg[5], weight_ahead2_neg[5];
    int16_t weight_behind[5], weight_behind2[5], weight_behind_neg[5], weight_behind2_neg[5];

    // ---- incremental scores
    int16_t score_x[CELLS + 1];
    int16_t score_o[CELLS + 1];
    int16_t saved_score_x[CELLS];
    int16_t saved_score_o[CELLS];
    int16_t line_value[CODES];
    int16_t cur_cell;

    // ---- pattern tables and derived tables
    uint8_t line_class[CODES];
    uint8_t key_points[CODES];
    uint8_t lift_points[CODES];
    uint8_t second_four[CODES];
    uint8_t tables_loaded;
    uint8_t class_level[100];
    uint8_t class_rest[100];
    uint8_t class_level10[100];
    uint8_t bit_mask[8];
    int32_t bit_count[256];
    int16_t mask_offsets[8][256];
    int32_t mask_cell_delta[8][256][4];
    int32_t own_list_of_category[CLASSES];
    int32_t opp_list_of_category[CLASSES];
    // The triage's lists of a cell by its two lowest line classes [best][second], in the
    // side to move's view and in the opponent's; the rows are padded to 128 so that the
    // index is a shift.
    TriageLists own_triage[CLASSES][128];
    TriageLists opp_triage[CLASSES][128];
    int16_t candidate_threshold;

    // ---- direction ranking
    int8_t ranked_class[4];
    int8_t ranked_dir[4];

    // ---- evaluation parameters
    Params params;

    // ---- generator interface and result state
    GenRequest gen_request;
    uint8_t win_found;
    uint8_t quiet_position;
    uint8_t forced_reply;
    uint8_t leaf_node;
    int32_t defence_count;
    int32_t leaf_eval;
    CellList<THREAT_LIST_CAPACITY> threat_lists[THREAT_LISTS];  // common/names.h: ThreatList
    int16_t cell_mark[CELLS + 1];
    int16_t defence_mark[CELLS];
    uint8_t primary_class_x[CELLS];
    uint8_t primary_class_o[CELLS];
    int32_t excluded_cells[1 + 64];
    int16_t top4_cell[4];
    int16_t top4_score[4];
    int32_t root_side;

    // ---- generator memo of the search (search/gen_memo.h), last: it is large and a run
    // that does not search never touches its pages
    // The stones of the search line below the root, the node's own last: the first
    // placed_stones of them are on the board, the rest only in stone_bits until a node
    // below needs the board (search/node.cpp).
    int16_t line_cell[CELLS + 1];
    uint8_t line_side[CELLS + 1];
    int32_t line_stones;
    int32_t placed_stones;
    uint32_t memo_epoch;  // the running root search's epoch; entries of others are stale
    uint8_t memo_live;    // a root search is running and the memo answers its nodes
    uint8_t memo_off;     // developer tool and tests: search without the memo
    GenMemoEntry gen_memo[1 << GEN_MEMO_BITS];

    // Engines come from zeroed memory: fresh pages of the allocator are zero already, so
    // a run touches only the pages it uses instead of clearing all of them at start.
    static void* operator new(std::size_t size) {
        void* p = std::calloc(1, size);
        if (!p) throw std::bad_alloc();
        return p;
    }
    static void operator delete(void* p) { std::free(p); }
};

// A fresh, zeroed engine on the heap (it is too large for a thread's stack). Default
// initialisation on the zeroed memory of operator new leaves every member without an
// initialiser zero, as value initialisation would, without a second clearing pass.
inline std::unique_ptr<Engine> make_engine(Platform* platform) {
    std::unique_ptr<Engine> e(new Engine);
    e->platform = platform;
    return e;
}

// Side-dependent views: S is 1 (X) or 2 (O).
template <int S> inline uint16_t (&own_codes(Engine& e))[CELLS][4] {
    if constexpr (S == SIDE_X) return e.code_x; else return e.code_o;
}
template <int S> inline uint16_t (&opp_codes(Engine& e))[CELLS][4] {
    if constexpr (S == SIDE_X) return e.code_o; else return e.code_x;
}
template <int S> inline int16_t (&own_scores(Engine& e))[CELLS + 1] {
    if constexpr (S == SIDE_X) return e.score_x; else return e.score_o;
}
template <int S> inline int16_t (&opp_scores(Engine& e))[CELLS + 1] {
    if constexpr (S == SIDE_X) return e.score_o; else return e.score_x;
}
template <int S> inline uint8_t (&primary_class(Engine& e))[CELLS] {
    if constexpr (S == SIDE_X) return e.primary_class_x; else return e.primary_class_o;
}

}  // namespace pentad
