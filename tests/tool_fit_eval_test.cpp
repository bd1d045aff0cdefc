// pentad-tool fit-eval: the strong brain's tables fitted to game records in the runner's
// SGF, with the losses before and after, written as the resource's text.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>

#include "strong/weights.h"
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

TEST(ToolFitEval, FitsTheTablesToTheRecordsAndWritesThem) {
    test::TempDir dir;
    std::string sgf;
    // Black builds a column on k while White wanders; then the reverse.
    for (int g = 0; g < 10; ++g) {
        sgf += game("kkaakladkmagknaiko", "B+1");
        sgf += game("aakkadklagkmaiknsako", "W+1");
    }
    dir.write("games.sgf", sgf);
    const FitRun r = fit(dir, "games.sgf --iterations 50 --two-ply --order --out tables.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    static const std::regex shape(R"re(games 20, samples (\d+)\n)re"
                                  R"re(tables in force: train ([0-9.]+) held out [0-9.]+ sign right [0-9.]+ %\n)re"
                                  R"re(fitted: train ([0-9.]+) held out [0-9.]+ sign right [0-9.]+ %\n)re"
                                  R"re(ordering samples \d+\n)re"
                                  R"re(ordering in force: held out loss [0-9.]+, played move first [0-9.]+ %\n)re"
                                  R"re(ordering fitted: held out loss [0-9.]+, played move first [0-9.]+ %\n)re"
                                  R"re(wrote tables.txt\n)re");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, shape)) << r.out;
    EXPECT_GT(std::stoi(m[1]), 50);  // most positions of the games, the decided ones left out
    EXPECT_LT(std::stod(m[3]), std::stod(m[2]));  // the fit lowers the loss on its own games
    // The file is the resource's text, with the fit's two plies.
    const std::string text = dir.read("tables.txt");
    auto w = std::make_unique<strong::Weights>();
    EXPECT_EQ(strong::parse_weights(text.data(), text.size(), *w), "");
    EXPECT_TRUE(w->two_ply);
}

TEST(ToolFitEval, NeedsRecordsItCanRead) {
    test::TempDir dir;
    EXPECT_EQ(fit(dir, "").status, 2);
    EXPECT_EQ(fit(dir, "missing.sgf").status, 2);
    EXPECT_EQ(fit(dir, "--iterations 0 x.sgf").status, 2);
}

}  // namespace
}  // namespace pentad
