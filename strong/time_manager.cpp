#include "strong/time_manager.h"

#include <algorithm>

namespace pentad::strong {

namespace {

constexpr int64_t RESERVE_MS = 20;
constexpr int64_t RESERVE_DIVISOR = 20;   // + 5 % of the span
constexpr int64_t MAX_RESERVE_MS = 500;
constexpr int64_t MIN_MOVE_MS = 5;        // even a nearly spent clock gets a move
constexpr int MIN_MOVES_LEFT = 12;        // own moves the game is still expected to take
constexpr int OPENING_MOVES_LEFT = 30;
constexpr int STONES_PER_MOVE_LEFT = 4;   // every four stones, one expected move fewer
constexpr int64_t SHARES_PER_MOVE = 3;    // a move may take this many shares at most
constexpr int64_t GAME_FRACTION = 4;      // and never more than a quarter of the time left

}  // namespace

int64_t time_reserve_ms(int64_t span_ms) {
    if (span_ms <= 0) return 0;
    return std::min(MAX_RESERVE_MS, RESERVE_MS + span_ms / RESERVE_DIVISOR);
}

TimePlan plan_time(const Clocks& c) {
    const int64_t turn = std::max<int64_t>(c.turn_ms, 0);
    int64_t hard = std::max(MIN_MOVE_MS, turn - time_reserve_ms(turn));
    int64_t optimum = hard;
    const bool game_clock = c.game_left_ms != NO_GAME_CLOCK;
    if (game_clock) {
        const int64_t left = std::max<int64_t>(c.game_left_ms, 0);
        const int moves_left = std::max(MIN_MOVES_LEFT, OPENING_MOVES_LEFT - c.stones / STONES_PER_MOVE_LEFT);
        const int64_t usable = std::max<int64_t>(0, left - time_reserve_ms(left));
        const int64_t share = usable / moves_left;
        hard = std::min({hard, SHARES_PER_MOVE * share, usable / GAME_FRACTION});
        hard = std::max(hard, std::min(MIN_MOVE_MS, std::max<int64_t>(usable, 1)));
        optimum = std::min(share, hard);
    }
    return {optimum, hard, !game_clock};
}

bool start_iteration(const TimePlan& plan, int64_t elapsed_ms, int best_changes, bool falling, bool sharp) {
    if (plan.spend_all) return elapsed_ms < plan.hard_ms;
    // An iteration takes about twice the time of all before it: start one only when it
    // can end near the optimum, which grows for searches that have not settled.
    int64_t target = plan.optimum_ms;
    if (best_changes) target += target * std::min(best_changes, 3) / 3;
    if (falling) target += target / 2;
    if (sharp) target += target / 4;
    target = std::min(target, plan.hard_ms);
    return elapsed_ms * 2 < target;
}

}  // namespace pentad::strong
