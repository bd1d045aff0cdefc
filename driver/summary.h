// A one-line, readable account of the search of a run: its score, its principal line
// and the nodes it visited. The pipe front end sends it as a MESSAGE before each move;
// the file protocol writes it into MSG.DAT when the manager provides that file.
#pragma once

#include <string>

#include "common/engine.h"

namespace pentad {

// "score 120 line 9,9 10,10 nodes 5231"; "line -" when no line was searched.
std::string search_summary(const Engine& e);

}  // namespace pentad
