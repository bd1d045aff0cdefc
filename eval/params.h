// The evaluation parameters: the stored parameter set and set_params.
#pragma once

#include "common/tables.h"

namespace pentad {

extern const int32_t param_set[12];
void set_params(Params& p);

}  // namespace pentad
