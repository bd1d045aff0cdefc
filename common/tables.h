// The constant tables: everything the engine derives from the data blocks and the board
// geometry before its first decision and never changes afterwards. They are built once
// (board/tables.h) and shared read-only by every decision of a process, and by every
// engine a process makes.
#pragma once

#include <cstdint>

#include "common/names.h"
#include "common/types.h"

namespace pentad {

// The evaluation parameters (eval/params.h fills them).
struct Params {
    int32_t level_value[LEVELS];  // value of a line level, LEVEL_FIVE .. LEVEL_DEAD
    int32_t counter_five_bonus;
    int32_t mark_bonus;
    int32_t linked_discount;
    int32_t leaf_four_weight;
    int32_t path_weight;
    int32_t defence_value;
};

struct Tables {
    // The first data block that was missing or damaged, nullptr when every table is built.
    const char* missing_block;

    // ---- pattern tables, by line code (copies of the "whites" and "sec4" blocks)
    uint8_t line_class[CODES];
    uint8_t key_points[CODES];
    uint8_t lift_points[CODES];
    uint8_t second_four[CODES];

    // ---- opening book: the bytes of the "japanese" block, nullptr when there is none
    const uint8_t* book;
    uint16_t book_size;

    // ---- board geometry
    uint8_t dir_step[4];
    uint16_t reach_back[CELLS][4];
    uint16_t reach_fwd[CELLS][4];
    // digit weights by distance k = 1..4 (slot 0 is 0): own digit, opponent digit,
    // and the negated pair for taking a stone back
    int16_t weight_ahead[5], weight_ahead2[5], weight_ahead_neg[5], weight_ahead2_neg[5];
    int16_t weight_behind[5], weight_behind2[5], weight_behind_neg[5], weight_behind2_neg[5];

    // ---- masks: the cells a key-point or four mask lists, in listing order
    int32_t bit_count[256];
    int16_t mask_offsets[8][256];
    int32_t mask_cell_delta[8][256][4];

    // ---- triage: the list of a category, and the lists of a cell by its two lowest line
    // classes [best][second] in the side to move's view and in the opponent's (rows padded
    // to 128 so that the index is a shift)
    int32_t own_list_of_category[CLASSES];
    int32_t opp_list_of_category[CLASSES];
    TriageLists own_triage[CLASSES][128];
    TriageLists opp_triage[CLASSES][128];
    int16_t candidate_threshold;

    // ---- evaluation: the parameters and the value of every line code
    Params params;
    int16_t line_value[CODES];
};

}  // namespace pentad
