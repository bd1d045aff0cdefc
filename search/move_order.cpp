// The two reorderings the searches apply to a move list: bringing a move to the front
// and moving a move up behind the current one.
#include "search/move_order.h"

#include <cstdint>
#include <cstring>

namespace pentad {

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
