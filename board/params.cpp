// Evaluation parameters (stub until built).
#include "board/params.h"
namespace pentad {
const int32_t param_set[12] = {500, 185, 165, 81, 63, 13, 2, 185, 150, 40, 305, 185};
void set_params(Engine&) {}
}  // namespace pentad
