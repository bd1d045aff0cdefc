// The evaluation parameters: the stored parameter set and its copy into the parameter
// block of the tables. The leaf width is not part of the set; the search entry sets it.
#include "eval/params.h"

namespace pentad {

// level_value[1..7], counter_five_bonus, mark_bonus, leaf_four_weight, path_weight,
// defence_value, in this order.
const int32_t param_set[12] = {500, 185, 165, 81, 63, 13, 2, 185, 150, 40, 305, 185};

void set_params(Params& p) {
    p.level_value[0] = 1000;
    for (int i = 0; i < 7; ++i) p.level_value[1 + i] = param_set[i];
    p.counter_five_bonus = param_set[7];
    p.mark_bonus = param_set[8];
    p.leaf_four_weight = param_set[9];
    p.path_weight = param_set[10];
    p.defence_value = param_set[11];
    // Fixed values, not part of the stored set.
    p.level_value[8] = 1;
    p.level_value[9] = 0;
    p.linked_discount = 2;
}

}  // namespace pentad
