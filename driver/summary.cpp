// The one-line summary of the move played.
#include "driver/summary.h"

#include "driver/files.h"
#include "search/root.h"

namespace pentad {

namespace {

// The score: the searched value, or the word for how the move was decided.
std::string score_text(const Engine& e, int move) {
    if (!e.think_ran) return "first";
    // Another move than the root's: the varied second move (a quiet root chose none).
    if (move != e.best_line[1] && e.root_decision != ROOT_QUIET) return "random";
    switch (e.root_decision) {
        case ROOT_WIN: return "win";
        case ROOT_SINGLE: return "single";
        case ROOT_QUIET: return "quiet";
        case ROOT_LOST: return "lost";
        case ROOT_BOOK: return "book";
        case ROOT_UNVALUED: return "unknown";
        default: return std::to_string(e.best_score);
    }
}

}  // namespace

std::string search_summary(const Engine& e, int move) {
    std::string text = "score " + score_text(e, move) + " line " + move_text(move);
    // The searched line of the move played; a search cut before its first value has none.
    const bool searched = e.root_decision == ROOT_SEARCHED || e.root_decision == ROOT_BOOK;
    if (e.think_ran && searched && move == e.best_line[1]) {
        int plies = e.best_line[0];
        if (plies > 63) plies = 63;
        for (int k = 2; k <= plies; ++k) {
            const int cell = e.best_line[k];
            if (cell < 0 || cell >= CELLS) break;
            text += ' ';
            text += move_text(cell);
        }
    }
    text += " nodes " + std::to_string(e.nodes);
    // The deepening mode names the root budget of the search whose move is played.
    if (e.deepen) text += " budget " + std::to_string(e.budget_reached);
    return text;
}

}  // namespace pentad
