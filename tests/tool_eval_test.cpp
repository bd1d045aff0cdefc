// pentad-tool eval: the JSON evaluation of a board file, the --side letter, standard
// input, and the usage errors (one line on stderr, exit status 2).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support.h"
#include "tests/temp_dir.h"

namespace pentad {
namespace {

using test::cell_at;
using test::TempDir;
using test::TestEngine;

// X on (9, 9), O on (10, 9), every other cell empty (dots and dashes mixed).
std::string two_stone_board() {
    std::string text;
    for (int y = 0; y < 20; ++y) {
        // Odd rows use dots and even rows dashes, so both marks for an empty cell are read.
        std::string row(20, y % 2 ? '.' : '-');
        // The column is x and the row y, making these cells 9 * 20 + 9 = 189 and 190. One letter
        // is small and one capital, so both cases must be taken as stones.
        if (y == 9) row[9] = 'x', row[10] = 'O';
        text += row + "\n";
    }
    return text;
}

// The shell starts in dir, so file names are relative to it and the output files land there. args
// goes in unquoted and may hold several arguments; input names a file in dir, not its text.
int run_tool(const TempDir& dir, const std::string& args, const std::string& input = "") {
    std::string command = "cd '" + dir.path + "' && '" PENTAD_BIN_DIR "/pentad-tool' eval " + args;
    if (!input.empty()) command += " < " + input;
    command += " > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    // -1000 lies outside the range of exit statuses, so a run that did not exit normally can't
    // pass for 0 or 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

// The expected output for an engine: every empty cell in cell order.
std::string expected_json(const Engine& e, int move_number, int side) {
    // The tests compare this with the tool's output byte for byte, so spaces and line breaks count
    // too.
    std::string out = "{\"move_number\": " + std::to_string(move_number) +
                      ", \"side_to_move\": " + std::to_string(side) + ", \"cells\": [";
    bool first = true;
    auto list = [](const uint16_t* v) {
        std::string s = "[";
        for (int d = 0; d < 4; ++d) s.append(d ? ", " : "").append(std::to_string(v[d]));
        return s.append("]");
    };
    for (int c = 0; c < CELLS; ++c) {
        if (e.pos.board[c]) continue;
        // The separator goes before each entry but the first, which leaves no comma ahead of the
        // closing bracket.
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"cell\": " + std::to_string(c) + ", \"score_x\": " + std::to_string(e.pos.score_x[c]) +
               ", \"score_o\": " + std::to_string(e.pos.score_o[c]) + ", \"code_x\": " + list(e.pos.code_x[c]) +
               ", \"code_o\": " + list(e.pos.code_o[c]) + "}";
    }
    return out + "]}\n";
}

TEST(ToolEval, PrintsEveryEmptyCellOfTheBoard) {
    TempDir dir;
    dir.write("board.txt", two_stone_board());
    ASSERT_EQ(run_tool(dir, "board.txt"), 0) << dir.read("stderr.txt");
    const std::string out = dir.read("stdout.txt");
    TestEngine t;
    t.x({{9, 9}});
    t.o({{10, 9}});
    EXPECT_EQ(out, expected_json(t.e, 3, 1));
    // Literal numbers for (11, 9), right beside the O. The comparison above takes its values from
    // the engine, so an error shared by tool and engine would show only here.
    EXPECT_NE(out.find("{\"cell\": 191, \"score_x\": 42, \"score_o\": 54, \"code_x\": [405, 0, 0, 0], "
                       "\"code_o\": [567, 0, 0, 0]}"),
              std::string::npos);
    EXPECT_EQ(dir.read("stderr.txt"), "");

    // The same board on standard input gives the same answer.
    ASSERT_EQ(run_tool(dir, "-", "board.txt"), 0);
    EXPECT_EQ(dir.read("stdout.txt"), out);
    // --side x is the letter the counts expect: nothing changes.
    ASSERT_EQ(run_tool(dir, "--side X board.txt"), 0);
    EXPECT_EQ(dir.read("stdout.txt"), out);
}

TEST(ToolEval, SideLetterOfTheOtherColourExchangesTheStones) {
    TempDir dir;
    dir.write("board.txt", two_stone_board());
    // With one stone each, X is to move. Naming o as that side swaps the colours, while the move
    // number stays 3 and the side 1.
    ASSERT_EQ(run_tool(dir, "board.txt --side o"), 0) << dir.read("stderr.txt");
    TestEngine t;
    t.o({{9, 9}});
    t.x({{10, 9}});
    EXPECT_EQ(dir.read("stdout.txt"), expected_json(t.e, 3, 1));
}

TEST(ToolEval, EvenMoveNumberHasOToMove) {
    TempDir dir;
    // One short line is a whole board: the missing cells and rows count as empty. One stone makes
    // it move 2, side 2.
    dir.write("board.txt", std::string(9, '-') + "X\n");
    ASSERT_EQ(run_tool(dir, "board.txt"), 0);
    TestEngine t;
    t.x({{9, 0}});
    EXPECT_EQ(dir.read("stdout.txt"), expected_json(t.e, 2, 2));
}

TEST(ToolEval, UsageErrorsPrintOneLineAndExitTwo) {
    TempDir dir;
    dir.write("board.txt", two_stone_board());
    for (const char* args : {"", "missing.txt", "board.txt --side", "board.txt --side q", "board.txt --side xo",
                             "board.txt board.txt", "board.txt --verbose"}) {
        EXPECT_EQ(run_tool(dir, args), 2) << args;
        EXPECT_EQ(dir.read("stdout.txt"), "") << args;
        const std::string err = dir.read("stderr.txt");
        EXPECT_FALSE(err.empty()) << args;
        // The first line break must be the last character, hence exactly one line. On empty text
        // both sides would be npos and agree, so the check for emptiness above is needed.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << args << ": " << err;
    }
}

}  // namespace
}  // namespace pentad
