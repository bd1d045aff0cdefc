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

// The strong brain's searched values in the runner's messages.txt beside the SGF pull the
// fit towards them: values that contradict the results make a fit to them worse at
// predicting those results.
TEST(ToolFitEval, SearchedValuesFromTheMessagesJoinTheResults) {
    test::TempDir dir;
    std::string sgf, messages;
    for (int g = 0; g < 10; ++g) {
        const std::string moves = "kkaakladkmagknaiko";
        sgf += "(;FF[4]GM[4]GN[" + std::to_string(g + 1) + "]SZ[20]PB[strong]PW[strong]RE[B+1]\n";
        for (std::size_t i = 0; i + 1 < moves.size(); i += 2)
            sgf += std::string(i / 2 % 2 ? ";W[" : ";B[") + moves.substr(i, 2) + "]";
        sgf += ")\n";
        messages += "------------------------------\nGame ID: " + std::to_string(g + 1) + "\nEngines: strong x strong\n";
        // Every mover says it is lost: the opposite of the record for Black.
        for (int k = 4; k <= 9; ++k)
            messages += std::to_string(k) + ") strong: score " + (k % 2 ? "-900" : "900") + " line 1,1 nodes 5 depth 1\n";
    }
    dir.write("games.sgf", sgf);
    dir.write("messages.txt", messages);
    static const std::regex fitted(R"re(fitted: train ([0-9.]+) )re");
    std::smatch plain, searched;
    const FitRun a = fit(dir, "games.sgf --iterations 30"), b = fit(dir, "games.sgf --iterations 30 --search-weight 100");
    ASSERT_TRUE(std::regex_search(a.out, plain, fitted)) << a.out;
    ASSERT_TRUE(std::regex_search(b.out, searched, fitted)) << b.out;
    EXPECT_GT(std::stod(searched[1]), std::stod(plain[1]) + 0.1);
}

TEST(ToolFitEval, NeedsRecordsItCanRead) {
    test::TempDir dir;
    EXPECT_EQ(fit(dir, "").status, 2);
    EXPECT_EQ(fit(dir, "missing.sgf").status, 2);
    EXPECT_EQ(fit(dir, "--iterations 0 x.sgf").status, 2);
}

}  // namespace
}  // namespace pentad
