// The hard time limit of the move and the clock test of the search.
#pragma once

#include "common/engine.h"

namespace pentad {

constexpr int32_t mean_game_plies = 45;

double poisson_pmf(int k, double lambda);
double poisson_cdf(double lambda, int n);
double expected_game_length(int n, int m);
void time_budget(Engine& e);
bool time_up(Engine& e);

}  // namespace pentad
