// The hard time limit of the move and the clock test of the search.
#pragma once

#include "common/engine.h"

namespace pentad {

constexpr int32_t mean_game_plies = 45;

// The reserve a move keeps below a cap in milliseconds and below its share of the game
// clock: a fixed part and a part growing with the span, never more than the 500 ms the
// per-move seconds keep. It pays for what the engine's clock does not see or sees too
// late: the last clock test comes after a child search, then the answer is written and
// the tables released, and a loaded machine may hold the process back at any point; the
// file program is also started and ended by the manager outside its clock. The pipe
// brain is already running and its clock starts when the command arrives, so it keeps
// less.
constexpr int64_t PIPE_RESERVE_MS = 20;
constexpr int64_t PIPE_RESERVE_DIVISOR = 20;  // + 5 % of the span
constexpr int64_t FILE_RESERVE_MS = 50;
constexpr int64_t FILE_RESERVE_DIVISOR = 10;  // + 10 % of the span
constexpr int64_t MAX_RESERVE_MS = 500;

// The reserve for a span of span_ms (0 for none), by the engine's front end.
int64_t clock_reserve_ms(const Engine& e, int64_t span_ms);

double poisson_pmf(int k, double lambda);
double poisson_cdf(double lambda, int n);
double expected_game_length(int n, int m);
void time_budget(Engine& e);
bool time_up(Engine& e);

}  // namespace pentad
