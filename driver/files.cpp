// Protocol files (stub until built).
#include "driver/files.h"
namespace pentad {
void read_board_text(Engine& e, const std::string&) {
    for (char& c : e.board_letters) c = '-';
}
}  // namespace pentad
