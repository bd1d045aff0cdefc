// From-scratch recomputation of line codes and cell scores from the board, written
// straight from their definitions, to check the incremental state against.
#pragma once

#include <cstdint>
#include <string>

#include "common/engine.h"

namespace pentad::test {

// Level values in force: five .. dead.
constexpr int LEVEL_VALUE[10] = {1000, 500, 185, 165, 81, 63, 13, 2, 1, 0};

// The board with a margin of four positions all round, marked off-board, so that the
// code windows can be read without bound tests.
struct PaddedBoard {
    static constexpr int OFF = 3;
    int8_t v[28][28];
    explicit PaddedBoard(const Engine& e) {
        for (auto& row : v)
            for (auto& x : row) x = OFF;
        for (int c = 0; c < CELLS; ++c) v[c / 20 + 4][c % 20 + 4] = static_cast<int8_t>(e.pos.board[c]);
    }
};

// Line codes of cell c in direction d in X's and O's view: eight base-3 digits for the
// cells at offsets -4..-1 (weights 3^7..3^4) and +1..+4 (3^3..3^0); 0 empty or far off
// the board, 1 own stone, 2 opponent stone or the first position beyond the edge.
inline void reference_codes(const PaddedBoard& b, int c, int d, int& code_x, int& code_o) {
    static constexpr int DX[4] = {1, 1, 0, -1};
    static constexpr int DY[4] = {0, 1, 1, 1};
    static constexpr int POW3[8] = {1, 3, 9, 27, 81, 243, 729, 2187};
    static constexpr int DIGIT_X[3] = {0, 1, 2}, DIGIT_O[3] = {0, 2, 1};  // empty, X, O
    const int x = c % 20, y = c / 20;
    code_x = code_o = 0;
    for (int sign = -1; sign <= 1; sign += 2) {
        for (int k = 1; k <= 4; ++k) {
            const int v = b.v[y + sign * k * DY[d] + 4][x + sign * k * DX[d] + 4];
            const int weight = POW3[sign < 0 ? 3 + k : 4 - k];
            if (v == PaddedBoard::OFF) {
                // the first position beyond the edge; farther ones are 0
                code_x += 2 * weight;
                code_o += 2 * weight;
                break;
            }
            code_x += DIGIT_X[v] * weight;
            code_o += DIGIT_O[v] * weight;
        }
    }
}
inline int reference_code(const Engine& e, int c, int d, int s) {
    int code_x, code_o;
    reference_codes(PaddedBoard(e), c, d, code_x, code_o);
    return s == SIDE_X ? code_x : code_o;
}

inline int reference_value(const Engine& e, int code) {
    const int cls = e.tables.line_class[code];
    return LEVEL_VALUE[cls / 10] + LEVEL_VALUE[cls % 10];
}

// Compares every empty cell's codes (and, with scores, both scores) with the
// recomputation, and checks that occupied cells score 0. Returns "" or the first mismatch.
inline std::string check_against_reference(const Engine& e, bool scores = true) {
    const PaddedBoard b(e);
    for (int c = 0; c < CELLS; ++c) {
        auto at = [c] { return "cell " + std::to_string(c) + ": "; };
        if (e.pos.board[c] != 0) {
            if (scores && (e.pos.score_x[c] != 0 || e.pos.score_o[c] != 0)) return at() + "occupied cell with a score";
            continue;
        }
        int rx[4], ro[4], sx = 0, so = 0;
        for (int d = 0; d < 4; ++d) {
            reference_codes(b, c, d, rx[d], ro[d]);
            if (e.pos.code_x[c][d] != rx[d] || e.pos.code_o[c][d] != ro[d])
                return at() + "dir " + std::to_string(d) + " codes " + std::to_string(e.pos.code_x[c][d]) + "/" +
                       std::to_string(e.pos.code_o[c][d]) + ", expected " + std::to_string(rx[d]) + "/" +
                       std::to_string(ro[d]);
            sx += 2 * reference_value(e, rx[d]) + reference_value(e, ro[d]);
            so += 2 * reference_value(e, ro[d]) + reference_value(e, rx[d]);
        }
        if (!scores) continue;
        if (e.pos.score_x[c] != sx || e.pos.score_o[c] != so)
            return at() + "scores " + std::to_string(e.pos.score_x[c]) + "/" + std::to_string(e.pos.score_o[c]) +
                   ", expected " + std::to_string(sx) + "/" + std::to_string(so);
    }
    return "";
}

}  // namespace pentad::test
