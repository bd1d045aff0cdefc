// The hard time limit of the move and the clock test of the search. The game time
// left is shared among the moves the engine still expects to play, the expected game
// length coming from a Poisson model conditioned on the moves already made; the share
// is then capped by the per-move limit and by the game time itself. A manager's cap in
// milliseconds and half of the game time left, each less a reserve, bound it further,
// so that neither a move's cap nor the game clock is ever run out. The limit never
// falls as the game time left grows.
#include "search/time_budget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pentad {

double poisson_pmf(int k, double lambda) {
    if (k == 0) return std::exp(-lambda);
    double a = 1.0;
    for (int i = 1; i <= k; ++i) {
        a = a * lambda;  // multiply first, then divide, at every step
        a = a / i;
    }
    return std::exp(-lambda) * a;
}

double poisson_cdf(double lambda, int n) {
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) sum += poisson_pmf(i, lambda);
    return sum;
}

int64_t run_reserve_ms(const Engine& e) { return e.limits.pipe_brain ? PIPE_RESERVE_MS : FILE_RESERVE_MS; }

int64_t later_run_ms(const Engine& e, int64_t started_ms) {
    const int64_t fixed = run_reserve_ms(e);
    if (e.limits.pipe_brain) return fixed;
    return std::min(std::max(fixed, started_ms + FILE_UNSEEN_MS), std::max(fixed, MAX_RESERVE_MS));
}

int64_t clock_reserve_ms(const Engine& e, int64_t span_ms) {
    if (span_ms <= 0) return 0;
    const int64_t divisor = e.limits.pipe_brain ? PIPE_RESERVE_DIVISOR : FILE_RESERVE_DIVISOR;
    const int64_t reserve = run_reserve_ms(e) + span_ms / divisor;
    return std::min(reserve, MAX_RESERVE_MS);
}

double expected_game_length(int n, int m) {
    const double lambda = m;
    double s = 0.0;
    for (int i = 0; i <= n; ++i) s += i * poisson_pmf(i, lambda);
    // One term further than the sum above.
    const double q = poisson_cdf(lambda, n + 1);
    return (lambda - s) / (1.0 - q);
}

void time_budget(Engine& e) {
    const int n = e.game.game_record[0] / 2;  // moves each side has made
    const double estimate = expected_game_length(n, mean_game_plies / 2);
    const int64_t game_ms = e.limits.game_time_ms;
    const int64_t later_run = later_run_ms(e, e.platform->elapsed_ms());

    // From here on everything is 64-bit, so that no game time or per-move limit can
    // overflow. Late in the game the tail probability vanishes and the estimate is not
    // finite; then, and whenever it does not fit 32 bits, there is no share.
    int64_t moves_left = 0;
    if (std::isfinite(estimate)) {
        const double rounded = std::floor(estimate + 0.5);
        if (rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max())
            moves_left = static_cast<int64_t>(rounded) - n + 1;
    }

    // The limit of the game time: twice the move's share of it, within the game time less
    // what the game keeps back: a second, or a later run for each move still to come
    // when that is more. Where that margin leaves less than an even share of the moves
    // to come, less one later run, the latter stands, so that a limit never falls as the
    // time left grows and a game time nearly spent still pays every later move's start.
    // The moves to come are the expected ones, but at least MIN_MOVES_TO_COME: late in a
    // game the model expects only a few more, and a long game would otherwise halve its
    // clock at every move. Without an estimate (the estimate always lies beyond the moves
    // made, so a non-positive count is only rounding noise) the floor stands instead of
    // twice the share, within the same margin.
    const int64_t to_come = std::max(moves_left, MIN_MOVES_TO_COME);
    const int64_t kept = std::max(GAME_RESERVE_MS, later_run * to_come);
    const int64_t margin = std::max(game_ms - kept, game_ms / to_come - later_run);
    int64_t limit = std::min(moves_left > 0 ? 2 * (game_ms / moves_left) : FLOOR_MS, margin);
    // The per-move seconds less half a second; a cap of nothing is the floor.
    const int64_t turn_cap = int64_t{e.limits.turn_time_s} * 1000 - 500;
    limit = std::min(limit, turn_cap > 0 ? turn_cap : FLOOR_MS);

    // A cap in milliseconds from the manager is never exceeded: where it is tighter,
    // the cap less the reserve decides.
    if (e.limits.info_timeout_turn_ms > 0) {
        const int64_t cap = e.limits.info_timeout_turn_ms;
        limit = std::min(limit, cap - clock_reserve_ms(e, cap));
    }

    // The game clock never runs out: a move takes at most half of what is left of the
    // game, less the reserve, so that every later move still finds time to answer.
    const int64_t half_left = game_ms / 2;
    limit = std::min(limit, half_left - clock_reserve_ms(e, half_left));

    // Nothing left to spend: stop at the first test, which plays the first move found.
    if (limit < 1) limit = 1;
    e.limits.time_limit_ms = static_cast<int32_t>(limit);
}

bool time_up(Engine& e) {
    if (e.limits.no_time_limit) return false;
    return e.platform->elapsed_ms() >= e.limits.time_limit_ms;
}

}  // namespace pentad
