// The hard time limit of the move and the clock test of the search.
#pragma once

#include "common/engine.h"

namespace pentad {

constexpr int32_t mean_game_plies = 45;

// The reserve of a run: what the manager counts of a move beyond the engine's clock or
// too late for it. The clock of the file program counts from the creation of its
// process, so the start up to the search is inside it; what it cannot see is what comes
// before the process exists (Wine's launcher, for a Windows program on Linux) and what
// comes after the last clock test (the answer written, the tables released, the exit),
// and a loaded machine may hold the process back at any point. The pipe brain is already
// running and its clock starts when the command arrives, so it keeps less. A move keeps
// the reserve, and a part growing with the span (never more than the 500 ms the per-move
// seconds keep), below a cap in milliseconds and below its share of the game clock.
//
// The game time keeps one run for every move still expected, the whole run this time:
// the run reserve, or what this run took from its creation to its search plus what a run
// costs unseen, when that is more (a host that was slow to start this run will be slow
// to start the next). The Windows figures were measured under Wine with four games at
// once on three loaded cores of a loaded machine (tools/wine_clock_games.py): a whole run
// at the fastest took 69 to 77 ms at the median and up to 140 ms, and the part of it
// before the process's creation and after its last clock test 14 to 34 ms at the median
// and up to 65 ms. On Linux a run at the fastest takes about a millisecond.
constexpr int64_t PIPE_RESERVE_MS = 20;
constexpr int64_t PIPE_RESERVE_DIVISOR = 20;  // + 5 % of the span
#ifdef _WIN32
constexpr int64_t FILE_RESERVE_MS = 150;
constexpr int64_t FILE_UNSEEN_MS = 70;
#else
constexpr int64_t FILE_RESERVE_MS = 50;
constexpr int64_t FILE_UNSEEN_MS = 10;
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

// What the game keeps for each later run: the run reserve, and for the file program at
// least this run's start (started_ms, its clock when the search begins) and what a run
// costs unseen; never more than MAX_RESERVE_MS.
int64_t later_run_ms(const Engine& e, int64_t started_ms);

// The reserve for a span of span_ms (0 for none), by the engine's front end.
int64_t clock_reserve_ms(const Engine& e, int64_t span_ms);

double poisson_pmf(int k, double lambda);
double poisson_cdf(double lambda, int n);
double expected_game_length(int n, int m);
void time_budget(Engine& e);
bool time_up(Engine& e);

}  // namespace pentad
