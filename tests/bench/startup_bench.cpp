// Start-up cost: the table build (load_tables + load_book + build_tables) on a fresh
// engine, with and without the engine's allocation, and the whole empty-board run of the
// real program.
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

#include "board/tables.h"
#include "book/book.h"
#include "common/engine.h"

namespace {

using namespace pentad;

// A fresh engine per iteration; creating and zeroing it is not timed.
void BM_LoadAndBuildTables(benchmark::State& state) {
    FixedPlatform platform;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = make_engine(&platform);
        state.ResumeTiming();
        benchmark::DoNotOptimize(load_tables(*e));
        load_book(*e);
        build_tables(*e);
        benchmark::DoNotOptimize(e->code_x[0][0]);
        benchmark::ClobberMemory();
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAndBuildTables)->Unit(benchmark::kMicrosecond);

// The same including the zeroed allocation of the engine, as a run does it.
void BM_FreshEngineLoadAndBuild(benchmark::State& state) {
    FixedPlatform platform;
    for (auto _ : state) {
        auto e = make_engine(&platform);
        benchmark::DoNotOptimize(load_tables(*e));
        load_book(*e);
        build_tables(*e);
        benchmark::DoNotOptimize(e->code_x[0][0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FreshEngineLoadAndBuild)->Unit(benchmark::kMicrosecond);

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
