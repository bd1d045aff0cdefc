// The width of a node by its budget: a table of widths indexed by the first budget
// threshold the budget stays below; the thresholds grow by the width base.
#include "movegen/width.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pentad {

const int32_t width_table[12] = {3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 7, 7};

void build_budget_thresholds(Engine& e) {
    // Products are formed in 64 bits and held at the int32 maximum, so that a large
    // width base cannot overflow; with the base of 3 the last threshold is 5314410.
    constexpr int64_t top = std::numeric_limits<int32_t>::max();
    int64_t t = std::min<int64_t>(int64_t{10} * e.search.width_base, top);
    for (int i = 0; i < 12; ++i) {
        e.search.budget_thresholds[i] = static_cast<int32_t>(t);
        t = std::min<int64_t>(t * e.search.width_base, top);
    }
}

int32_t width_for_budget(const Engine& e, int32_t budget) {
    for (int i = 0; i < 12; ++i)
        if (budget < e.search.budget_thresholds[i]) return width_table[i];
    // Budgets never reach the last threshold; beyond it the widest entry holds.
    return width_table[11];
}

int32_t request_width(const Engine& e, int32_t budget, int ply) {
    if (ply == 0) return e.search.root_width;
    const int32_t w = width_for_budget(e, budget);
    return ply == 1 || ply == 2 ? w + 3 : w;
}

}  // namespace pentad
