// pentad-tool think --deepen: the decision in the deepening mode reports the budget
// reached and every root search; without the option the output keeps its fields. And
// think --strong: the strong brain's decision, the same under a node budget every time.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "tests/search_support.h"
#include "tests/temp_dir.h"

namespace pentad {
namespace {

using test::TempDir;

// Writes the stones to board.txt in dir, runs the tool there through the shell and returns its
// standard output. The fixed seed and date keep runs with equal args comparable. A failed run is
// recorded with EXPECT, so the caller still gets whatever was printed. Each call overwrites the
// files of the one before.
std::string think(const TempDir& dir, const std::string& stones, const std::string& args) {
    dir.write("board.txt", test::board_text_of(stones.c_str()));
    const std::string command = "cd '" + dir.path + "' && '" PENTAD_BIN_DIR
                                "/pentad-tool' think board.txt --seed 1 --date 2026-06-15 " +
                                args + " > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.read("stderr.txt");
    return dir.read("stdout.txt");
}

struct Search {
    long budget, nodes, move;
    bool finished;
};

// Walks the text with one pattern per entry. An entry with other spacing or field order is skipped
// silently, so callers check the count. Group 3, the milliseconds, is matched but not kept, hence
// the jump from m[2] to m[4].
std::vector<Search> searches(const std::string& json) {
    static const std::regex entry(
        R"(\{"budget": (\d+), "nodes": (\d+), "ms": (\d+), "move": (-?\d+), "finished": (true|false)\})");
    std::vector<Search> out;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), entry); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out.push_back({std::stol(m[1]), std::stol(m[2]), std::stol(m[4]), m[5] == "true"});
    }
    return out;
}

// Reads the number after the first "name": in the text; the 4 is two quotes, a colon and a space,
// so for move the digits start 8 characters on. The opening quote keeps depth from matching
// selective_depth. Since the first match wins, the decision's own move and nodes must precede
// those of the search entries. An absent field gives -1; a null value makes stol throw.
long field(const std::string& json, const std::string& name) {
    const std::size_t at = json.find("\"" + name + "\": ");
    if (at == std::string::npos) return -1;
    return std::stol(json.substr(at + name.size() + 4));
}

TEST(ToolThink, DeepenReportsEveryRootSearch) {
    TempDir dir;
    const std::string stones = test::first_stones(test::GAME_A, 16);
    const std::string plain = think(dir, stones, "--turn-time 1 --budget 300");
    EXPECT_EQ(plain.find("budget_reached"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("searches"), std::string::npos) << plain;

    const std::string deep = think(dir, stones, "--turn-time 1 --budget 300 --deepen");
    const std::vector<Search> s = searches(deep);
    ASSERT_GE(s.size(), 1u) << deep;
    EXPECT_EQ(s[0].budget, 300);
    long reached = 0, move = -1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Each search has four times the budget of the one before: 300, 1200, 4800.
        if (i > 0) {
            EXPECT_EQ(s[i].budget, 4 * s[i - 1].budget);
        }
        if (i + 1 < s.size()) {
            EXPECT_TRUE(s[i].finished) << i;  // only the last search can be cut by the clock
        }
        // The last finished search decides, and the first counts even when cut. With 300 and 1200
        // finished and 4800 cut, the budget reached is 1200 and the move is the second search's.
        if (s[i].finished || i == 0) reached = s[i].budget, move = s[i].move;
    }
    EXPECT_EQ(field(deep, "budget_reached"), reached) << deep;
    EXPECT_EQ(field(deep, "move"), move) << deep;
    // The total includes the nodes of a search that was cut, though its move is not used.
    long nodes = 0;
    for (const Search& one : s) nodes += one.nodes;
    EXPECT_EQ(field(deep, "nodes"), nodes) << deep;
}

TEST(ToolThink, DeepenSearchesADecidedRootOnce) {
    TempDir dir;
    // O's open four in row 5, X to move: the generator names the blocks, nothing is searched.
    const std::string deep = think(dir, "X1,1 O5,5 X1,3 O6,5 X1,5 O7,5 X1,7 O8,5", "--deepen");
    const std::vector<Search> s = searches(deep);
    ASSERT_EQ(s.size(), 1u) << deep;
    EXPECT_EQ(s[0].budget, 500000);
    EXPECT_EQ(s[0].nodes, 0);
    EXPECT_EQ(field(deep, "budget_reached"), 500000);
}

TEST(ToolThink, StrongUnderANodeBudgetIsReproducible) {
    TempDir dir;
    const std::string game(test::GAME_A, 80);  // the first 20 stones of the game
    const std::string first = think(dir, game, "--strong --nodes 30000");
    const std::string again = think(dir, game, "--strong --nodes 30000");
    // The elapsed time differs between runs and is the last field, so cutting there still compares
    // move, score, line, nodes and depths.
    auto without_time = [](const std::string& json) { return json.substr(0, json.find("\"elapsed_ms\"")); };
    EXPECT_EQ(without_time(again), without_time(first));
    static const std::regex shape(
        R"(\{"move": \d+, "best_score": -?\d+, "word": null, "best_line": \[[\d, ]+\], "nodes": \d+, "depth": \d+, )"
        R"("selective_depth": \d+, "iteration_nodes": \[[\d, ]+\], "time_limit_ms": null, "elapsed_ms": \d+\}\n)");
    EXPECT_TRUE(std::regex_match(first, shape)) << first;
    EXPECT_GT(field(first, "depth"), 1);

    // A decided move, the block of O's four: a word, no value.
    const std::string five = think(dir, "X4,5 O5,5 X1,3 O6,5 X1,5 O7,5 X1,7 O8,5 X1,9 O12,12", "--strong --nodes 30000");
    EXPECT_NE(five.find("\"best_score\": null, \"word\": \"single\""), std::string::npos) << five;
}

TEST(ToolThink, NodesNeedTheStrongBrain) {
    TempDir dir;
    dir.write("board.txt", test::board_text_of("X9,9"));
    // The command is built here because think() expects exit status 0, and this run must end with
    // 2.
    const std::string command = "cd '" + dir.path + "' && '" PENTAD_BIN_DIR
                                "/pentad-tool' think board.txt --nodes 100 > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_NE(dir.read("stderr.txt").find("--nodes needs --strong"), std::string::npos) << dir.read("stderr.txt");
}

}  // namespace
}  // namespace pentad
