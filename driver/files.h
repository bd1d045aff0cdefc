// The protocol files: the side file, the board file, the time-limit file and the move.
// Each file is opened by its exact lowercase name when present, else by the first name
// in the directory that equals it ignoring case.
#pragma once

#include <string>

#include "common/engine.h"

namespace pentad {

// Board-file text into board_letters ("X", "O" or "-" per cell).
void read_board_text(Engine& e, const std::string& text);

}  // namespace pentad
