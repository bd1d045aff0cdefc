// pentad-tool fit-eval: the evaluation's weights fitted to game records in the runner's
// SGF, with the held-out loss, printed as the table of strong/eval.cpp.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "tests/temp_dir.h"

namespace pentad {
namespace {

struct FitRun {
    int status;
    std::string out, err;
};

FitRun fit(const test::TempDir& dir, const std::string& args) {
    const std::string command =
        "cd '" + dir.path + "' && '" PENTAD_BIN_DIR "/pentad-tool' fit-eval " + args + " > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("stdout.txt"), dir.read("stderr.txt")};
}

// A game of the runner's record: moves as letter pairs from a, the result.
std::string game(const std::string& moves, const char* result) {
    std::string sgf = "(;FF[4]GM[4]SZ[20]PB[a]PW[b]RE[" + std::string(result) + "]\n";
    for (std::size_t i = 0; i + 1 < moves.size(); i += 2) sgf += std::string(i / 2 % 2 ? ";W[" : ";B[") + moves.substr(i, 2) + "]";
    return sgf + ")\n";
}

TEST(ToolFitEval, FitsTheWeightsToTheRecordsAndPrintsTheTable) {
    test::TempDir dir;
    std::string sgf;
    // Black builds a column on k while White wanders; then the reverse.
    for (int g = 0; g < 10; ++g) {
        sgf += game("kkaakladkmagknaiko", "B+1");
        sgf += game("aakkadklagkmaiknsako", "W+1");
    }
    dir.write("games.sgf", sgf);
    const FitRun r = fit(dir, "games.sgf --iterations 50");
    ASSERT_EQ(r.status, 0) << r.err;
    static const std::regex shape(R"re(samples \d+\nweights in force: train [0-9.]+ held out [0-9.]+\n)re"
                                  R"re(fitted: train [0-9.]+ held out [0-9.]+\n)re"
                                  R"re(( +\{(-?\d+, ){12}-?\d+\},\n){6} +-?\d+,\n)re");
    EXPECT_TRUE(std::regex_match(r.out, shape)) << r.out;
}

TEST(ToolFitEval, NeedsRecordsItCanRead) {
    test::TempDir dir;
    EXPECT_EQ(fit(dir, "").status, 2);
    EXPECT_EQ(fit(dir, "missing.sgf").status, 2);
    EXPECT_EQ(fit(dir, "--iterations 0 x.sgf").status, 2);
}

}  // namespace
}  // namespace pentad
