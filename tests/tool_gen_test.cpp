// pentad-tool gen: one generator call on a board file, printed as JSON, compared with
// the same call made in the test; the options and the usage errors.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "movegen/generator.h"
#include "movegen/width.h"
#include "tests/support.h"
#include "tests/temp_dir.h"

namespace pentad {
namespace {

using test::cell_at;
using test::TempDir;
using test::TestEngine;
using Stones = std::vector<std::pair<int, int>>;

// Builds the board as 20 lines of 20 characters, with '-' for an empty cell. Pairs are (column,
// row), hence the swapped indices. Nothing checks the range, so both numbers must lie in 0..19.
std::string board_text(const Stones& x, const Stones& o) {
    std::string rows[20];
    for (auto& r : rows) r.assign(20, '-');
    for (auto [cx, cy] : x) rows[cy][cx] = 'X';
    for (auto [cx, cy] : o) rows[cy][cx] = 'O';
    std::string text;
    for (auto& r : rows) text += r + "\n";
    return text;
}

// The shell changes into the temporary folder first, so BOARD can be a bare file name. Each run
// overwrites stdout.txt and stderr.txt, so a test must read them before its next run. A shell that
// did not exit normally gives -1000, which no expected status matches.
int run_tool(const TempDir& dir, const std::string& args) {
    const std::string command = "cd '" + dir.path + "' && '" PENTAD_BIN_DIR "/pentad-tool' gen " + args +
                                " > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

// The separator goes before each number but the first, so n = 0 gives "[]".
std::string ints(const int16_t* v, int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s.append(i ? ", " : "").append(std::to_string(v[i]));
    return s + "]";
}

// The same call in process, printed in the tool's format.
std::string expected_json(const Stones& x, const Stones& o, int budget, int ply, std::vector<int16_t> path) {
    TestEngine t;
    Engine& e = t.e;
    for (auto [cx, cy] : x) place_stone(e, cell_at(cx, cy), SIDE_X);
    for (auto [cx, cy] : o) place_stone(e, cell_at(cx, cy), SIDE_O);
    // Stones on the board plus one give the move number, and X has the odd ones: the eight quiet
    // stones make it move 9, X to move, with leaf width 12.
    const int move_number = static_cast<int>(x.size() + o.size()) + 1;
    const int side = move_number % 2 == 1 ? SIDE_X : SIDE_O;
    e.search.leaf_width = move_number < 12 ? 12 : 16;
    build_budget_thresholds(e);
    e.search.root_side = side;
    // Slot 0 holds the count and the moves start at slot 1, hence the extra element.
    int16_t moves[MOVE_LIST_CAPACITY + 1];
    GenRequest req{};
    req.side = side;
    req.budget = budget;
    req.ply = ply;
    req.moves = moves;
    req.path_counts = path.data();
    gen_moves_for(e, req);
    // The text is built after the call because it prints the call's results. That includes
    // req.width, which starts at zero here and is filled in by the generator.
    std::string s = "{\"win_found\": " + std::to_string(e.gen.win_found) +
                    ", \"quiet_position\": " + std::to_string(e.gen.quiet_position) +
                    ", \"forced_reply\": " + std::to_string(e.gen.forced_reply) +
                    ", \"leaf_node\": " + std::to_string(e.gen.leaf_node) +
                    ", \"defence_count\": " + std::to_string(e.gen.defence_count) +
                    ", \"leaf_eval\": " + (e.gen.leaf_node ? std::to_string(e.gen.leaf_eval) : "null") +
                    ", \"width\": " + std::to_string(req.width) + ", \"moves\": " + ints(moves + 1, moves[0]) +
                    ", \"lists\": {";
    for (int l = 1; l <= 22; ++l)
        s += (l > 1 ? ", \"" : "\"") + std::to_string(l) + "\": " +
             ints(e.gen.threat_lists[l].data() + 1, e.gen.threat_lists[l].count());
    return s + "}}\n";
}

// X to move (move 9), nothing forced.
const Stones QUIET_X = {{9, 9}, {10, 10}, {8, 11}, {12, 9}};
const Stones QUIET_O = {{10, 9}, {11, 11}, {9, 12}, {11, 8}};

TEST(ToolGen, PrintsTheCallOfTheSideToMove) {
    TempDir dir;
    dir.write("board.txt", board_text(QUIET_X, QUIET_O));
    ASSERT_EQ(run_tool(dir, "board.txt"), 0) << dir.read("stderr.txt");
    EXPECT_EQ(dir.read("stdout.txt"), expected_json(QUIET_X, QUIET_O, 500000, 0, {0, 0, 0}));
    // Both sides of the comparison above run the same generator, so a literal width also pins the
    // result itself.
    EXPECT_NE(dir.read("stdout.txt").find("\"width\": 32, "), std::string::npos);
    EXPECT_EQ(dir.read("stderr.txt"), "");

    ASSERT_EQ(run_tool(dir, "board.txt --budget 5 --ply 3 --path-counts 1,0,2"), 0) << dir.read("stderr.txt");
    const std::string leaf = dir.read("stdout.txt");
    EXPECT_EQ(leaf, expected_json(QUIET_X, QUIET_O, 5, 3, {1, 0, 2}));
    EXPECT_NE(leaf.find("\"leaf_node\": 1, "), std::string::npos);
    EXPECT_EQ(leaf.find("\"leaf_eval\": null"), std::string::npos);

    // Options may come before the board file, and path counts left out mean three zeros.
    ASSERT_EQ(run_tool(dir, "--ply 1 --budget 1000 board.txt"), 0);
    EXPECT_EQ(dir.read("stdout.txt"), expected_json(QUIET_X, QUIET_O, 1000, 1, {0, 0, 0}));
}

TEST(ToolGen, ReportsAnOwnFive) {
    // X's four fills columns 5 to 8 of row 5, so columns 4 and 9 both make five: cells 5 * 20 + 4
    // = 104 and 109. List 1 names both, while the move list keeps just 104. O has a four too, but
    // with eight stones down X is to move.
    const Stones x = {{5, 5}, {6, 5}, {7, 5}, {8, 5}};
    const Stones o = {{5, 10}, {6, 10}, {7, 10}, {8, 10}};
    TempDir dir;
    dir.write("board.txt", board_text(x, o));
    ASSERT_EQ(run_tool(dir, "board.txt"), 0);
    const std::string out = dir.read("stdout.txt");
    EXPECT_EQ(out, expected_json(x, o, 500000, 0, {0, 0, 0}));
    // Searching backwards from position 0 can match at the start alone, so this compares a prefix
    // and leaves the later lists open.
    EXPECT_EQ(out.rfind("{\"win_found\": 1, \"quiet_position\": 0, \"forced_reply\": 0, \"leaf_node\": 0, "
                        "\"defence_count\": 1, \"leaf_eval\": null, \"width\": 32, \"moves\": [104], "
                        "\"lists\": {\"1\": [104, 109], \"2\": [], ",
                        0),
              0u);
}

TEST(ToolGen, UsageErrorsExitWithStatus2) {
    TempDir dir;
    dir.write("board.txt", board_text(QUIET_X, QUIET_O));
    const char* bad[] = {
        "",                                   // no BOARD
        "missing.txt",                        // unreadable BOARD
        "board.txt --budget",                 // no value
        "board.txt --budget ten",
        "board.txt --budget -5",
        "board.txt --ply 2x",
        "board.txt --path-counts 1,2",
        "board.txt --path-counts 1,2,3,4",
        "board.txt --path-counts 1,,3",
        "board.txt --side z",
        "board.txt --width 3",
        "board.txt other.txt",
    };
    for (const char* args : bad) {
        EXPECT_EQ(run_tool(dir, args), 2) << args;
        const std::string err = dir.read("stderr.txt");
        // This check must stand beside the next one: for an empty string find gives npos and
        // size() - 1 wraps to the same value, so the one-line test would pass with no message at
        // all.
        EXPECT_FALSE(err.empty()) << args;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << args << ": " << err;
        EXPECT_EQ(dir.read("stdout.txt"), "") << args;
    }
}

}  // namespace
}  // namespace pentad
