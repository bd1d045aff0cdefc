// Node search (stub until built).
#include "search/node.h"
namespace pentad {
int32_t search_node(Engine&, int, int, int, int32_t alpha, int32_t, int32_t, Line&, const int16_t*,
                    uint8_t& flag, const int16_t*) { flag = 0; return alpha; }
bool makes_four(const Engine&, int, int) { return false; }
}  // namespace pentad
