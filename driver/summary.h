// A one-line, readable account of the move a run played: what the engine knows of its
// value, the line it expects (starting with the move played) and the nodes it visited.
// The pipe front end sends it as a MESSAGE before each move; the file protocol writes it
// into MSG.DAT when the manager provides that file.
#pragma once

#include <string>

#include "common/engine.h"

namespace pentad {

// "score 120 line 9,9 10,10 nodes 5231" for a searched move; in a position decided
// without a value the score is a word: "first" (the first move of the game), "win" (a
// win found at once), "single" (a single candidate), "book" (the book move played
// outright), "quiet" (nothing to search), "lost" (no candidate defends), "unknown" (the
// clock ran out before the first move had a value), "random" (the second move varied
// away from the searched one). The line always starts with `move`, the move played,
// and goes on with the searched line when that line starts with it. In the deepening
// mode " budget 2000000" follows: the root budget of the search whose move is played.
std::string search_summary(const Engine& e, int move);

}  // namespace pentad
