// Start-up cost: the table build, the fresh engine of a decision on the empty board, and
// the whole empty-board run of the real program.
#include <benchmark/benchmark.h>

#include <memory>

#if defined(PENTAD_BIN_DIR) && defined(__unix__)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/temp_dir.h"
#endif

#include "board/board_model.h"
#include "board/tables.h"
#include "common/engine.h"
#include "tests/support.h"

namespace {

using namespace pentad;

// The tables a run builds before its first decision: loaded from the data blocks and
// built, allocation included.
void BM_MakeTables(benchmark::State& state) {
    FixedPlatform platform;
    for (auto _ : state) {
        auto t = make_tables(&platform);
        benchmark::DoNotOptimize(t->line_value[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MakeTables)->Unit(benchmark::kMicrosecond);

// What every decision sets up on the tables: a fresh engine and the empty board.
void BM_FreshEngineOnTheEmptyBoard(benchmark::State& state) {
    FixedPlatform platform;
    const GenMemoPtr memo = make_gen_memo();
    for (auto _ : state) {
        auto e = make_engine(test::test_tables(), *memo, &platform);
        set_empty_board(e->pos, e->tables);
        benchmark::DoNotOptimize(e->pos.score_x[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FreshEngineOnTheEmptyBoard)->Unit(benchmark::kMicrosecond);

#if defined(PENTAD_BIN_DIR) && defined(__unix__)
// The whole start of one move as a manager sees it: the spawn of the real `pentad`
// (fork and exec, as posix_spawn does them) in a directory with the empty board, and the
// wait for its exit. Each iteration is one run (the side file is written back before it,
// untimed); the counters give the median and the quartiles of the wall times of the 300
// runs, the figure that counts for a program started once per move. Another build's
// program can be measured the same way: PENTAD_STARTUP_PROGRAM=<path to pentad>.
// Run with --benchmark_filter=EmptyBoardRun.
extern "C" char** environ;
void BM_EmptyBoardRun(benchmark::State& state) {
    pentad::test::TempDir dir;
    std::string board;
    for (int r = 0; r < 20; ++r) board += "--------------------\n";
    dir.write("plocha.dat", board);
    const char* other = std::getenv("PENTAD_STARTUP_PROGRAM");
    const std::string program = other ? std::string(other) : std::string(PENTAD_BIN_DIR) + "/pentad";
    if (chdir(dir.path.c_str()) != 0) {
        state.SkipWithError("no scratch directory");
        return;
    }
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    std::vector<double> ms;
    for (auto _ : state) {
        dir.write("tah.dat", "x");
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = -1;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0) waitpid(pid, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("pentad did not play its move");
            break;
        }
        const double t = std::chrono::duration<double, std::milli>(end - start).count();
        ms.push_back(t);
        state.SetIterationTime(t / 1000);
    }
    if (chdir("/") != 0) state.SkipWithError("cannot leave the scratch directory");
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["q1_ms"] = ms[ms.size() / 4];
    state.counters["q3_ms"] = ms[3 * ms.size() / 4];
}
BENCHMARK(BM_EmptyBoardRun)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace
