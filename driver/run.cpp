// The turn driver (stub until built).
#include "driver/run.h"
namespace pentad {
int run_turn(Engine&, const std::string&, std::FILE*) { return -1; }
const char* prepare_position(Engine&) { return nullptr; }
int decide_move(Engine&, std::FILE*) { return -1; }
}  // namespace pentad
