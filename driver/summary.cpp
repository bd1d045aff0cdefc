// The one-line search summary.
#include "driver/summary.h"

#include <cstdio>

#include "driver/files.h"

namespace pentad {

std::string search_summary(const Engine& e) {
    std::string text = "score " + std::to_string(e.best_score) + " line";
    int plies = e.best_line[0];
    if (plies > 63) plies = 63;
    int shown = 0;
    for (int k = 1; k <= plies; ++k) {
        const int cell = e.best_line[k];
        if (cell < 0 || cell >= CELLS) break;
        text += ' ';
        text += move_text(cell);
        ++shown;
    }
    if (shown == 0) text += " -";
    text += " nodes " + std::to_string(e.nodes);
    return text;
}

}  // namespace pentad
