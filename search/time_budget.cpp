// Time budget (stub until built).
#include "search/time_budget.h"
namespace pentad {
double poisson_pmf(int, double) { return 0; }
double poisson_cdf(double, int) { return 0; }
double expected_game_length(int, int) { return 0; }
void time_budget(Engine& e) { e.time_limit_ms = 500; }
bool time_up(Engine&) { return false; }
}  // namespace pentad
