// How long the strong brain thinks. The manager's limits are the cap of a move and the
// game time left; from them come a hard limit, at which the search stops wherever it is,
// and an optimum, past which no new iteration starts. Without a game clock the whole cap
// is there to be used; with one, the time left is shared among the moves the game is
// still expected to take, and a move may take a few shares when the position needs
// them. Unstable searches (the best move changing, the value falling) and positions
// with threats on the board get more of the hard limit; a forced move gets none.
#pragma once

#include <cstdint>

namespace pentad::strong {

struct Clocks {
    int64_t turn_ms;       // the cap of one move
    int64_t game_left_ms;  // time left in the game; NO_GAME_CLOCK for none
    int stones;            // stones on the board, for the game's expected length
};

constexpr int64_t NO_GAME_CLOCK = INT64_MAX;

struct TimePlan {
    int64_t optimum_ms;
    int64_t hard_ms;
    bool spend_all;  // no game clock: time not used now is lost, so iterations go on to the cap
};

// The reserve kept below a span: the work after the last clock test (the answer, the
// stack unwinding) and a loaded machine's delays.
int64_t time_reserve_ms(int64_t span_ms);

TimePlan plan_time(const Clocks& c);

// Whether another iteration is worth starting after `elapsed_ms`, given how the last
// ones went (best_changes: changes of the best move in the last iterations; falling: the
// value dropped against the iteration before; sharp: threats on the board).
bool start_iteration(const TimePlan& plan, int64_t elapsed_ms, int best_changes, bool falling, bool sharp);

}  // namespace pentad::strong
