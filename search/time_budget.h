// The hard time limit of the move and the clock test of the search.
#pragma once

#include "common/engine.h"

namespace pentad {

constexpr int32_t mean_game_plies = 45;

// The reserve of a run: what the manager counts of a move beyond the engine's clock or
// too late for it. The last clock test comes after a child search, then the answer is
// written and the tables released, and a loaded machine may hold the process back at any
// point; the file program is also started and ended by the manager outside its clock,
// which costs far more for a Windows program under Wine (about 60 to 140 ms a run, four
// games at once on a loaded machine) than on Linux (about 5 to 20 ms). The pipe brain
// is already running and its clock starts when the command arrives, so it keeps less.
// A move keeps the reserve, and a part growing with the span (never more than the 500 ms
// the per-move seconds keep), below a cap in milliseconds and below its share of the game
// clock; and the game time keeps one reserve for every move still expected.
constexpr int64_t PIPE_RESERVE_MS = 20;
constexpr int64_t PIPE_RESERVE_DIVISOR = 20;  // + 5 % of the span
#ifdef _WIN32
constexpr int64_t FILE_RESERVE_MS = 150;
#else
constexpr int64_t FILE_RESERVE_MS = 50;
#endif
constexpr int64_t FILE_RESERVE_DIVISOR = 10;  // + 10 % of the span
constexpr int64_t MAX_RESERVE_MS = 500;

// The game time a move always leaves over, at the least (more when the run reserves of
// the moves still expected add up to more).
constexpr int64_t GAME_RESERVE_MS = 1000;
// The limit when the model of the game length has no estimate (late in the game).
constexpr int64_t FLOOR_MS = 500;
// The fewest moves a side counts on still having to play when it keeps back time.
constexpr int64_t MIN_MOVES_TO_COME = 20;

// The fixed reserve of one run, by the engine's front end.
int64_t run_reserve_ms(const Engine& e);

// The reserve for a span of span_ms (0 for none), by the engine's front end.
int64_t clock_reserve_ms(const Engine& e, int64_t span_ms);

double poisson_pmf(int k, double lambda);
double poisson_cdf(double lambda, int n);
double expected_game_length(int n, int m);
void time_budget(Engine& e);
bool time_up(Engine& e);

}  // namespace pentad
