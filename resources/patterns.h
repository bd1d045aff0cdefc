// The rules that produce the four line tables from the line codes: windows, five
// points, levels, rest and masks. Shared by the build-time producer and the tests.
#pragma once

#include <cstdint>

namespace pentad {

// Fills the four 6561-entry tables indexed by line code.
void produce_pattern_tables(uint8_t* line_class, uint8_t* key_points, uint8_t* lift_points,
                            uint8_t* second_four);

}  // namespace pentad
