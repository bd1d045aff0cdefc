// The opening book: the eight symmetries of the board and the lookup of the game
// in the compiled book. A record holds one position in a 15 x 15 window in one
// orientation; the lookup tries every symmetry of the game and slides the window so
// that the record's first X stone lies on the game's first X stone.
#include "book/book.h"

#include <cstring>

namespace pentad {

namespace {

constexpr int END_BYTE = 255;
constexpr int MIN_STONES = 2;
constexpr int MAX_STONES = 50;
constexpr int MAX_WINDOW_OFFSET = BOARD_SIZE - 15;  // 5: the window stays on the board

bool valid_cell(int cell) { return cell >= 0 && cell < CELLS; }

}  // namespace

// The quarter turn (x, y) -> (y, 19 - x).
int rotate_cell(int cell) {
    if (!valid_cell(cell)) return -1;
    const int x = cell % BOARD_SIZE, y = cell / BOARD_SIZE;
    return BOARD_SIZE * (BOARD_SIZE - 1 - x) + y;
}

// The mirror (x, y) -> (x, 19 - y).
int flip_cell(int cell) {
    if (!valid_cell(cell)) return -1;
    const int x = cell % BOARD_SIZE, y = cell / BOARD_SIZE;
    return BOARD_SIZE * (BOARD_SIZE - 1 - y) + x;
}

// T0..T3 are 0..3 quarter turns, T4..T7 the mirror followed by 0..3 quarter turns.
// A negative t names the inverse of T_-t: the turns T1 and T3 undo each other, the
// half turn and the four mirrors are their own inverses.
int transform_cell(int cell, int t) {
    if (t < -7 || t > 7 || !valid_cell(cell)) return -1;
    if (t < 0) {
        t = -t;
        if (t == 1) t = 3;
        else if (t == 3) t = 1;
    }
    if (t >= 4) {
        cell = flip_cell(cell);
        t -= 4;
    }
    for (int i = 0; i < t; ++i) cell = rotate_cell(cell);
    return cell;
}

int16_t book_lookup(const uint8_t* book, int size, const int16_t* game_record) {
    const int n = game_record[0];
    if (n < MIN_STONES || n > MAX_STONES) return -1;

    int8_t scratch[CELLS];
    int16_t canon[MAX_STONES + 1];  // the canonical list K, entries 1..n

    for (int t = 0; t < 8; ++t) {
        // The game under T_t on a scratch board.
        std::memset(scratch, 0, sizeof scratch);
        for (int j = 1; j <= n; ++j) {
            const int cell = transform_cell(game_record[j], t);
            if (cell >= 0) scratch[cell] = static_cast<int8_t>(side_to_move(j));
        }
        // Canonical order: X stones at the odd places, O at the even ones, each
        // colour in row-major order. A place no stone reached stays -1.
        for (int j = 0; j <= n; ++j) canon[j] = -1;
        int next_x = 1, next_o = 2;
        for (int cell = 0; cell < CELLS; ++cell) {
            if (scratch[cell] == SIDE_X) {
                if (next_x <= n) canon[next_x] = static_cast<int16_t>(cell);
                next_x += 2;
            } else if (scratch[cell] == SIDE_O) {
                if (next_o <= n) canon[next_o] = static_cast<int16_t>(cell);
                next_o += 2;
            }
        }
        if (canon[1] < 0) continue;
        const int x0 = canon[1] % BOARD_SIZE, y0 = canon[1] / BOARD_SIZE;

        // Records are sorted by length: skip the shorter ones, then try those of
        // length n + 1 until another length or the end byte. A record that would run
        // past the end of the buffer, or a buffer without its end byte, ends the
        // lookup with no answer.
        int p = 0;
        for (;;) {
            if (p >= size) return -1;
            const int len = book[p];
            if (len == END_BYTE) break;
            if (p + len >= size) return -1;
            if (len < n) {
                p += len + 1;
                continue;
            }
            if (len != n + 1) break;

            const int b = book[p + 1];
            const int ox = x0 - (b % 16 - 1), oy = y0 - (b / 16 - 1);
            bool match = ox >= 0 && ox <= MAX_WINDOW_OFFSET && oy >= 0 && oy <= MAX_WINDOW_OFFSET;
            for (int j = 2; match && j <= n; ++j) {
                const int k = canon[j];
                if (k < 0) {
                    match = false;
                    break;
                }
                const int expected = 16 * (k / BOARD_SIZE - oy + 1) + (k % BOARD_SIZE - ox + 1);
                match = book[p + j] == expected;
            }
            if (match) {
                const int a = book[p + len];
                const int col = ox + a % 16 - 1, row = oy + a / 16 - 1;
                if (col < 0 || col >= BOARD_SIZE || row < 0 || row >= BOARD_SIZE) return -1;
                return static_cast<int16_t>(transform_cell(BOARD_SIZE * row + col, -t));
            }
            p += len + 1;
        }
    }
    return -1;
}

}  // namespace pentad
