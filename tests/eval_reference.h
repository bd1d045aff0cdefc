// From-scratch recomputation of line codes and cell scores from the board, written
// straight from their definitions, to check the incremental state against.
#pragma once

#include <string>

#include "common/engine.h"

namespace pentad::test {

// Level values in force: five .. dead.
constexpr int LEVEL_VALUE[10] = {1000, 500, 185, 165, 81, 63, 13, 2, 1, 0};

// Line code of cell c in direction d seen by side s: eight base-3 digits for the cells
// at offsets -4..-1 (weights 3^7..3^4) and +1..+4 (3^3..3^0); 0 empty or far off the
// board, 1 own stone, 2 opponent stone or the first position beyond the edge.
inline int reference_code(const Engine& e, int c, int d, int s) {
    static constexpr int DX[4] = {1, 1, 0, -1};
    static constexpr int DY[4] = {0, 1, 1, 1};
    static constexpr int POW3[8] = {1, 3, 9, 27, 81, 243, 729, 2187};
    const int x = c % 20, y = c / 20;
    int code = 0;
    for (int sign = -1; sign <= 1; sign += 2) {
        for (int k = 1; k <= 4; ++k) {
            const int px = x + sign * k * DX[d], py = y + sign * k * DY[d];
            int digit;
            if (px < 0 || py < 0 || px >= 20 || py >= 20) {
                digit = 2;  // the first position beyond the edge; farther ones are 0
                code += digit * POW3[sign < 0 ? 3 + k : 4 - k];
                break;
            }
            const int v = e.board[20 * py + px];
            digit = v == 0 ? 0 : v == s ? 1 : 2;
            code += digit * POW3[sign < 0 ? 3 + k : 4 - k];
        }
    }
    return code;
}

inline int reference_value(const Engine& e, int code) {
    const int cls = e.line_class[code];
    return LEVEL_VALUE[cls / 10] + LEVEL_VALUE[cls % 10];
}

// Score of empty cell c for side s: over the four lines, twice the value in s's view
// plus the value in the opponent's view.
inline int reference_score(const Engine& e, int c, int s) {
    int sum = 0;
    for (int d = 0; d < 4; ++d)
        sum += 2 * reference_value(e, reference_code(e, c, d, s)) + reference_value(e, reference_code(e, c, d, 3 - s));
    return sum;
}

// Compares every empty cell's codes (and, with scores, both scores) with the
// recomputation, and checks that occupied cells score 0. Returns "" or the first mismatch.
inline std::string check_against_reference(const Engine& e, bool scores = true) {
    for (int c = 0; c < CELLS; ++c) {
        auto at = [c] { return "cell " + std::to_string(c) + ": "; };
        if (e.board[c] != 0) {
            if (scores && (e.score_x[c] != 0 || e.score_o[c] != 0)) return at() + "occupied cell with a score";
            continue;
        }
        int rx[4], ro[4], sx = 0, so = 0;
        for (int d = 0; d < 4; ++d) {
            rx[d] = reference_code(e, c, d, 1);
            ro[d] = reference_code(e, c, d, 2);
            if (e.code_x[c][d] != rx[d] || e.code_o[c][d] != ro[d])
                return at() + "dir " + std::to_string(d) + " codes " + std::to_string(e.code_x[c][d]) + "/" +
                       std::to_string(e.code_o[c][d]) + ", expected " + std::to_string(rx[d]) + "/" +
                       std::to_string(ro[d]);
            sx += 2 * reference_value(e, rx[d]) + reference_value(e, ro[d]);
            so += 2 * reference_value(e, ro[d]) + reference_value(e, rx[d]);
        }
        if (!scores) continue;
        if (e.score_x[c] != sx || e.score_o[c] != so)
            return at() + "scores " + std::to_string(e.score_x[c]) + "/" + std::to_string(e.score_o[c]) +
                   ", expected " + std::to_string(sx) + "/" + std::to_string(so);
    }
    return "";
}

}  // namespace pentad::test
