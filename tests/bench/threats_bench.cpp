// Cost of the threat detectors: a four-three confirmation, a two-step test that succeeds
// (with its two trial stones put and taken back), a four-three defence set, a combination
// defence set, and the four merit detectors over full lists of a middle-game position.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "eval/params.h"
#include "board/place_stone.h"
#include "board/tables.h"
#include "board/trial.h"
#include "common/engine.h"
#include "tests/support.h"
#include "threats/combos.h"
#include "threats/defences.h"
#include "threats/merit.h"

namespace {

using namespace pentad;

using test::cell_at;

// Tables built, evaluation initialised, stones by coordinates.
using Board = test::TestEngine;

void BM_ConfirmFourThree(benchmark::State& state) {
    Board b;
    b.put(SIDE_X, {{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}});
    b.put(SIDE_O, {{3, 10}});
    int16_t moves[64] = {0};
    for (auto _ : state) benchmark::DoNotOptimize(confirm_four_three<SIDE_X>(b.e, cell_at(7, 10), moves));
}
BENCHMARK(BM_ConfirmFourThree);

// A four with a three whose follow-up four-three is found by the search over the three's
// four cells; the test succeeds and its trial stones are taken back.
void BM_TestComboViaThree(benchmark::State& state) {
    Board b;
    b.put(SIDE_X, {{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}, {5, 6}, {6, 7}});
    b.put(SIDE_O, {{3, 10}, {7, 13}});
    const int a = cell_at(7, 10);
    for (auto _ : state) {
        ComboCells found;
        if (test_combo_via_three<SIDE_X>(b.e, a, found)) {
            take_trial_stone<SIDE_O>(b.e, found.e);
            take_trial_stone<SIDE_X>(b.e, a);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TestComboViaThree);

void BM_DefendFourThree(benchmark::State& state) {
    Board b;
    b.put(SIDE_O, {{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}});
    b.put(SIDE_X, {{3, 10}, {9, 9}, {10, 8}});
    int16_t list[CELLS + 1];
    for (auto _ : state) benchmark::DoNotOptimize(defend_four_three<SIDE_X>(b.e, cell_at(7, 10), list));
}
BENCHMARK(BM_DefendFourThree);

void BM_DefendComboViaThree(benchmark::State& state) {
    Board b;
    b.put(SIDE_O, {{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}, {5, 6}, {6, 7}});
    b.put(SIDE_X, {{3, 10}, {7, 13}, {9, 11}});
    int16_t list[CELLS + 1];
    for (auto _ : state) benchmark::DoNotOptimize(defend_combo_via_three<SIDE_X>(b.e, cell_at(7, 10), list));
}
BENCHMARK(BM_DefendComboViaThree);

// The merit detectors over the lists of fours and open threes (OWN_FOUR, OPP_FOUR,
// OWN_OPEN_THREE, OPP_OPEN_THREE) filled from every empty cell of a middle-game position
// (at most 61 cells each), marks cleared before each round.
void BM_MeritAllLists(benchmark::State& state) {
    Board b;
    test::play_middle_game(b);
    Engine& e = b.e;
    for (int n : {OWN_FOUR, OPP_FOUR, OWN_OPEN_THREE, OPP_OPEN_THREE}) e.gen.threat_lists[n][0] = 0;
    for (int c = 0; c < CELLS; ++c) {
        if (e.pos.board[c] != EMPTY) continue;
        for (int own = 1; own >= 0; --own) {
            const LineRanking r = own ? rank_lines<SIDE_X>(e, c) : rank_lines<SIDE_O>(e, c);
            const int best = r.ranked_class[0], second = r.ranked_class[1];
            const int category = 10 * (best / 10) + std::min(best % 10, second / 10);
            const int n = own ? e.tables.own_list_of_category[category] : e.tables.opp_list_of_category[category];
            if ((n == OWN_FOUR || n == OPP_FOUR || n == OWN_OPEN_THREE || n == OPP_OPEN_THREE) &&
                e.gen.threat_lists[n][0] < THREAT_LIST_CAPACITY)
                e.gen.threat_lists[n][++e.gen.threat_lists[n][0]] = static_cast<int16_t>(c);
        }
    }
    state.counters["own4"] = e.gen.threat_lists[OWN_FOUR][0];
    state.counters["opp4"] = e.gen.threat_lists[OPP_FOUR][0];
    state.counters["own3"] = e.gen.threat_lists[OWN_OPEN_THREE][0];
    state.counters["opp3"] = e.gen.threat_lists[OPP_OPEN_THREE][0];
    // 0 all four detectors, 1 own fours, 2 opponent fours, 3 own threes, 4 opponent threes
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::memset(e.gen.cell_mark, 0, sizeof e.gen.cell_mark);
        std::memset(e.gen.defence_mark, 0, sizeof e.gen.defence_mark);
        if (which == 0 || which == 1) mark_own_fours<SIDE_X>(e, 7);
        if (which == 0 || which == 2) mark_opponent_fours<SIDE_X>(e, 7);
        if (which == 0 || which == 3) mark_own_threes<SIDE_X>(e);
        if (which == 0 || which == 4) mark_opponent_threes<SIDE_X>(e);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MeritAllLists)->DenseRange(0, 4);

}  // namespace
