// The width of a node by its budget, and the two reorderings the searches apply to a
// move list: bringing a move to the front and moving a move up behind the current one.
#include "search/width.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace pentad {

const int32_t width_table[12] = {3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 7, 7};

void build_budget_thresholds(Engine& e) {
    // Products are formed in 64 bits and held at the int32 maximum, so that a large
    // width base cannot overflow; with the base of 3 the last threshold is 5314410.
    constexpr int64_t top = std::numeric_limits<int32_t>::max();
    int64_t t = std::min<int64_t>(int64_t{10} * e.width_base, top);
    for (int i = 0; i < 12; ++i) {
        e.budget_thresholds[i] = static_cast<int32_t>(t);
        t = std::min<int64_t>(t * e.width_base, top);
    }
}

int32_t width_for_budget(const Engine& e, int32_t budget) {
    for (int i = 0; i < 12; ++i)
        if (budget < e.budget_thresholds[i]) return width_table[i];
    // Budgets never reach the last threshold; beyond it the widest entry holds.
    return width_table[11];
}

void move_to_front(int16_t* list, int cell) {
    const int n = list[0];
    int p = 1;
    while (p <= n && list[p] != cell) ++p;
    if (p == 1 && n >= 1) return;
    if (p > n) {
        // Not in the list: everything moves back and the list grows by one.
        std::memmove(list + 2, list + 1, static_cast<std::size_t>(n) * sizeof(int16_t));
        list[0] = static_cast<int16_t>(n + 1);
    } else {
        std::memmove(list + 2, list + 1, static_cast<std::size_t>(p - 1) * sizeof(int16_t));
    }
    list[1] = static_cast<int16_t>(cell);
}

void promote_move(int16_t* list, int position, int cell) {
    if (position < 1) position = 1;  // positions count from 1; slot 0 is the count
    const int n = list[0];
    int p = 1;
    while (p <= n && list[p] != cell) ++p;
    if (p > n || p <= position) return;
    std::memmove(list + position + 1, list + position,
                 static_cast<std::size_t>(p - position) * sizeof(int16_t));
    list[position] = static_cast<int16_t>(cell);
}

}  // namespace pentad
