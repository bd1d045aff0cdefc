// The opening rules (see opening.h).
#include "opening/opening.h"

#include <cstdlib>

#include "book/book.h"
#include "common/random.h"

namespace pentad {

namespace {

// Row-major index with no range check: callers must keep x and y on the board, or the result wraps
// into a neighbouring row.
int cell_of(int x, int y) { return BOARD_SIZE * y + x; }

// rand16() mod k, as a bonus value.
int16_t draw(Engine& e, int base, uint32_t range) {
    // The result runs from base to base + range - 1, so draw(e, 450, 1000) gives 450 to 1449.
    return static_cast<int16_t>(base + static_cast<int>(rand16(e) % range));
}

void clear_bonus(Engine& e) {
    for (int16_t& b : e.game.cell_bonus) b = 0;
}

}  // namespace

void prepare_opening(Engine& e) {
    // The first day of January to April is a variation day.
    if (e.platform) {
        // The flag is only ever cleared here; on other dates, or without a platform, it keeps the
        // value it came with.
        const Date d = e.platform->utc_date();
        if (d.month >= 1 && d.month <= 4 && d.day == 1) e.game.strict_opening = 0;
    }
    clear_bonus(e);
}

void apply_opening_book(Engine& e) {
    // The answer is recorded even when it is no playable cell; only the test below decides whether
    // it counts as a hit.
    const int16_t book_move = book_lookup(e);
    e.game.game_record[e.game.move_number] = book_move;
    if (book_move >= 0 && book_move < CELLS && e.pos.board[book_move] == EMPTY) {
        e.game.book_hit = 1;
        e.game.cell_bonus[book_move] = static_cast<int16_t>(e.game.cell_bonus[book_move] + draw(e, 450, 1000));
    }

    if (e.game.move_number != 2) return;
    const int first = e.game.game_record[1];
    // A first stone at (10, 10) meets all four conditions and all eight neighbours get a bonus;
    // one at (3, 3) meets only the second, so just the cells right, below and diagonally between
    // them do.
    const int x = first % BOARD_SIZE, y = first / BOARD_SIZE;
    // Each rule's condition keeps its cells on the board; the draws follow the cells.
    if (x >= 7 && y >= 7) {
        e.game.cell_bonus[cell_of(x - 1, y - 1)] = draw(e, 150, 350);
        e.game.cell_bonus[cell_of(x, y - 1)] = draw(e, 150, 200);
        e.game.cell_bonus[cell_of(x - 1, y)] = draw(e, 550, 200);
    }
    if (x <= 12 && y <= 12) {
        e.game.cell_bonus[cell_of(x + 1, y + 1)] = draw(e, 150, 350);
        e.game.cell_bonus[cell_of(x, y + 1)] = draw(e, 150, 200);
        e.game.cell_bonus[cell_of(x + 1, y)] = draw(e, 150, 200);
    }
    if (x <= 12 && y >= 7) e.game.cell_bonus[cell_of(x + 1, y - 1)] = draw(e, 150, 350);
    if (x >= 7 && y <= 12) e.game.cell_bonus[cell_of(x - 1, y + 1)] = draw(e, 150, 350);
}

void apply_opening_rules(Engine& e, int i, int m, int32_t value, int32_t& alpha) {
    SearchState& s = e.search;
    const Game& game = e.game;
    if (i == 1 && game.book_hit) {
        if (game.strict_opening == 1 && game.move_number > 2) {
            s.best_score = alpha = BOOK_SCORE;
            s.root_decision = ROOT_BOOK;
        } else if (game.strict_opening == 0 && std::abs(value) < DECIDED_SCORE) {
            s.best_score = alpha = value + game.cell_bonus[m];
        }
    }
    // The bonus is added, not assigned, so best_score and alpha must already hold this move's
    // value. Decided scores stay exact.
    if (game.move_number == 2 && std::abs(value) < DECIDED_SCORE) {
        s.best_score += game.cell_bonus[m];
        alpha += game.cell_bonus[m];
    }
}

int vary_second_move(Engine& e, int move) {
    const int first = e.game.game_record[1];
    // The range tests come before the board read, which would otherwise index outside the board.
    if (e.game.strict_opening != 0 || e.game.move_number != 2 || first < 0 || first >= CELLS ||
        e.pos.board[first] == EMPTY)
        return move;

    // The search's bonuses must go first, or the scan below could pick one of their cells.
    clear_bonus(e);
    const int x = first % BOARD_SIZE, y = first / BOARD_SIZE;
    // Stepping inward keeps every cell on the board: x = 10 reaches at most 12, x = 11 goes down
    // to 9.
    const int dx = x <= 10 ? 1 : -1, dy = y <= 10 ? 1 : -1;  // toward the centre
    // With dx = -1 the fourth cell is the second one again and its value replaces it.
    const int cells[5] = {cell_of(x + dx, y), cell_of(x, y + dy), cell_of(x + dx, y + dy),
                          cell_of(x + dx + 1, y + dy), cell_of(x + 2 * dx, y)};
    for (int c : cells) e.game.cell_bonus[c] = draw(e, 0, 350);

    // The strict comparison gives ties to the lowest cell, and if every draw is 0 the searched
    // move stands.
    int best = 0, best_cell = move;
    for (int c = 0; c < CELLS; ++c)
        if (e.game.cell_bonus[c] > best) best = e.game.cell_bonus[c], best_cell = c;
    return best_cell;
}

}  // namespace pentad
