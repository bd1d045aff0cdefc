// The board model and the constant and derived tables that build_board_tables sets
// up: reach counts, dir_step, digit weights, candidate_threshold, bit_count,
// mask_offsets and mask_cell_delta; and the empty board.
#include "board/board_model.h"

#include <bit>
#include <cstring>

#include "eval/evaluation.h"

namespace pentad {

namespace {

constexpr int DX[4] = {1, 1, 0, -1};
constexpr int DY[4] = {0, 1, 1, 1};
constexpr int POW3[9] = {1, 3, 9, 27, 81, 243, 729, 2187, 6561};

// Reach in one direction: start at 4 and decrease while the position k steps away
// (sign = +1 ahead, -1 behind, by the coordinate vector) is off the board.
uint16_t reach(int x, int y, int dir, int sign) {
    int k = 4;
    while (k > 0 && off_board(x + sign * k * DX[dir], y + sign * k * DY[dir])) --k;
    return static_cast<uint16_t>(k);
}

void build_mask_tables(Tables& t) {
    for (int m = 0; m < 256; ++m) {
        t.bit_count[m] = std::popcount(static_cast<unsigned>(m));

        // Marked cells behind (bits 4..7 = -1..-4) and ahead (bits 3..0 = +1..+4),
        // each by increasing distance; interleaved starting behind, gaps closed.
        int behind[4], ahead[4], nb = 0, na = 0;
        for (int k = 1; k <= 4; ++k) {
            if (m >> (3 + k) & 1) behind[nb++] = -k;
            if (m >> (4 - k) & 1) ahead[na++] = k;
        }
        int r = 0;
        for (int i = 0; i < 4; ++i) {
            if (i < nb) t.mask_offsets[r++][m] = static_cast<int16_t>(behind[i]);
            if (i < na) t.mask_offsets[r++][m] = static_cast<int16_t>(ahead[i]);
        }
        for (; r < 8; ++r) t.mask_offsets[r][m] = 0;  // not part of the list
        for (r = 0; r < 8; ++r)
            for (int d = 0; d < 4; ++d) t.mask_cell_delta[r][m][d] = t.mask_offsets[r][m] * t.dir_step[d];
    }
}

}  // namespace

void build_board_tables(Tables& t) {
    static constexpr uint8_t STEPS[4] = {1, 21, 20, 19};
    for (int d = 0; d < 4; ++d) t.dir_step[d] = STEPS[d];

    for (int c = 0; c < CELLS; ++c) {
        const int x = c % BOARD_SIZE, y = c / BOARD_SIZE;
        for (int d = 0; d < 4; ++d) {
            t.reach_back[c][d] = reach(x, y, d, -1);
            t.reach_fwd[c][d] = reach(x, y, d, +1);
        }
    }

    t.weight_ahead[0] = t.weight_ahead2[0] = t.weight_ahead_neg[0] = t.weight_ahead2_neg[0] = 0;
    t.weight_behind[0] = t.weight_behind2[0] = t.weight_behind_neg[0] = t.weight_behind2_neg[0] = 0;
    for (int k = 1; k <= 4; ++k) {
        int a = POW3[4 - k], b = POW3[3 + k];
        t.weight_ahead[k] = static_cast<int16_t>(a);
        t.weight_ahead2[k] = static_cast<int16_t>(2 * a);
        t.weight_ahead_neg[k] = static_cast<int16_t>(-a);
        t.weight_ahead2_neg[k] = static_cast<int16_t>(-2 * a);
        t.weight_behind[k] = static_cast<int16_t>(b);
        t.weight_behind2[k] = static_cast<int16_t>(2 * b);
        t.weight_behind_neg[k] = static_cast<int16_t>(-b);
        t.weight_behind2_neg[k] = static_cast<int16_t>(-2 * b);
    }

    t.candidate_threshold = CANDIDATE_THRESHOLD;

    build_mask_tables(t);
}

uint16_t edge_code(const Tables& t, int cell, int dir) {
    int code = 0;
    int back = t.reach_back[cell][dir], fwd = t.reach_fwd[cell][dir];
    if (back < 4) code += 2 * POW3[4 + back];
    if (fwd < 4) code += 2 * POW3[3 - fwd];
    return static_cast<uint16_t>(code);
}

void set_empty_board(Position& pos, const Tables& t) {
    std::memset(pos.board, 0, sizeof pos.board);
    std::memset(pos.stone_bits, 0, sizeof pos.stone_bits);
    for (int c = 0; c < CELLS; ++c)
        for (int d = 0; d < 4; ++d) pos.code_x[c][d] = pos.code_o[c][d] = edge_code(t, c, d);
    score_empty_cells(pos, t);
    // Sentinels of the maximum scans.
    pos.score_x[CELLS] = SCORE_SENTINEL;
    pos.score_o[CELLS] = SCORE_SENTINEL;
}

}  // namespace pentad
