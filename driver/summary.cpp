// The one-line summary of the move played.
#include "driver/summary.h"

#include "driver/files.h"
#include "search/root.h"

namespace pentad {

namespace {

// The score: the searched value, or the word for how the move was decided.
std::string score_text(const Engine& e, int move) {
    if (!e.search.think_ran) return "first";
    // Another move than the root's: the varied second move (a quiet root chose none).
    if (move != e.search.best_line[1] && e.search.root_decision != ROOT_QUIET) return "random";
    switch (e.search.root_decision) {
        case ROOT_WIN: return "win";
        case ROOT_SINGLE: return "single";
        case ROOT_QUIET: return "quiet";
        case ROOT_LOST: return "lost";
        case ROOT_BOOK: return "book";
        case ROOT_UNVALUED: return "unknown";
        default: return std::to_string(e.search.best_score);
    }
}

}  // namespace

std::string search_summary(const Engine& e, int move) {
    std::string text = "score " + score_text(e, move) + " line " + move_text(move);
    // The searched line of the move played; a search cut before its first value has none.
    const bool searched = e.search.root_decision == ROOT_SEARCHED || e.search.root_decision == ROOT_BOOK;
    if (e.search.think_ran && searched && move == e.search.best_line[1]) {
        int plies = e.search.best_line[0];
        if (plies > 63) plies = 63;
        for (int k = 2; k <= plies; ++k) {
            const int cell = e.search.best_line[k];
            if (cell < 0 || cell >= CELLS) break;
            text += ' ';
            text += move_text(cell);
        }
    }
    text += " nodes " + std::to_string(e.search.nodes);
    // The deepening mode names the root budget of the search whose move is played.
    if (e.search.deepen) text += " budget " + std::to_string(e.search.budget_reached);
    return text;
}

}  // namespace pentad
