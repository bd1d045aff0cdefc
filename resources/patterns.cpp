// Pattern table rules (stub until built).
#include "resources/patterns.h"

#include <cstring>

namespace pentad {

void produce_pattern_tables(uint8_t* line_class, uint8_t* key_points, uint8_t* lift_points,
                            uint8_t* second_four) {
    std::memset(line_class, 0, 6561);
    std::memset(key_points, 0, 6561);
    std::memset(lift_points, 0, 6561);
    std::memset(second_four, 0, 6561);
}

}  // namespace pentad
