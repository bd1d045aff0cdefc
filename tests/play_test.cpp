// The real programs on tactical positions: pentad through the protocol files takes its
// five, blocks the opponent's, makes an open four from an open three, answers an open
// three, and still writes a move with the shortest time limits; pentad-tool think gives
// the same move and node count for the same seed, date and position.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/search_support.h"
#include "tests/temp_dir.h"

namespace pentad {
namespace {

using test::cell_at;
using test::TempDir;

int run_in(const TempDir& dir, const std::string& command) {
    const int status = std::system(("cd '" + dir.path + "' && " + command + " > stdout.txt 2> stderr.txt").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

// One run of pentad on the stones, side letter = the side to move; the cell written, or -1.
int pentad_move(const char* stones, const char* timeouts = "2 180000") {
    TempDir dir;
    dir.write("plocha.dat", test::board_text_of(stones));
    const auto all = test::parse_stones(stones);
    dir.write("tah.dat", all.size() % 2 == 0 ? "x" : "o");
    if (timeouts) dir.write("timeouts.dat", timeouts);
    if (run_in(dir, "'" PENTAD_BIN_DIR "/pentad'") != 0) return -1;
    int column = -1, row = -1;
    char rest = 0;
    if (std::sscanf(dir.read("tah.dat").c_str(), "%d,%d%c", &column, &row, &rest) != 2) return -1;
    if (column < 0 || column > 19 || row < 0 || row > 19) return -1;
    return cell_at(column, row);
}

bool occupied(const char* stones, int cell) {
    for (const auto& s : test::parse_stones(stones))
        if (s.cell == cell) return true;
    return false;
}

TEST(Play, TacticalAnswers) {
    struct Case {
        const char* name;
        const char* stones;
        std::vector<int> answers;
    };
    const Case cases[] = {
        {"takes its five, O having one too", "X5,5 O5,12 X6,5 O6,12 X7,5 O7,12 X8,5 O8,12 X15,3 O16,16",
         {cell_at(4, 5), cell_at(9, 5)}},
        {"blocks the opponent's five", "X5,5 O4,5 X6,5 O14,14 X7,5 O3,16 X8,5", {cell_at(9, 5)}},
        {"makes an open four from its open three", "X7,9 O3,3 X8,9 O16,3 X9,9 O3,16", {cell_at(6, 9), cell_at(10, 9)}},
        {"answers the opponent's open three", "X3,3 O7,9 X16,3 O8,9 X3,16 O9,9", {cell_at(6, 9), cell_at(10, 9)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int move = pentad_move(c.stones);
        ASSERT_GE(move, 0);
        EXPECT_NE(std::find(c.answers.begin(), c.answers.end(), move), c.answers.end())
            << "played " << move % 20 << "," << move / 20;
    }
}

TEST(Play, WritesAMoveWithTheShortestLimits) {
    // A sharp middle game, where the searches are long; both files end at the 500 ms floor.
    const std::string stones = test::first_stones(test::GAME_A, 30);
    for (const char* timeouts : {"1 1000", "1"}) {
        SCOPED_TRACE(timeouts);
        const int move = pentad_move(stones.c_str(), timeouts);
        ASSERT_GE(move, 0);
        EXPECT_FALSE(occupied(stones.c_str(), move));
    }
}

TEST(Play, ThinkIsReproducible) {
    TempDir dir;
    dir.write("board.txt", test::board_text_of(test::first_stones(test::GAME_A, 16).c_str()));
    const std::string command =
        "'" PENTAD_BIN_DIR "/pentad-tool' think board.txt --seed 7 --date 2026-03-01 --no-time-limit --budget 3000";
    std::string outputs[2];
    for (std::string& out : outputs) {
        ASSERT_EQ(run_in(dir, command), 0) << dir.read("stderr.txt");
        out = dir.read("stdout.txt");
        // Everything but the elapsed time.
        out = out.substr(0, out.find("\"elapsed_ms\""));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_NE(outputs[0].find("\"nodes\": "), std::string::npos);
    EXPECT_EQ(outputs[0].find("\"nodes\": 0,"), std::string::npos);
}

TEST(Play, ThinkReportsWhatRan) {
    TempDir dir;
    const std::string tool = "'" PENTAD_BIN_DIR "/pentad-tool' think ";
    // The empty board is answered without the book or the search.
    dir.write("empty.txt", test::board_text_of(""));
    ASSERT_EQ(run_in(dir, tool + "empty.txt"), 0);
    const std::string empty = dir.read("stdout.txt");
    EXPECT_NE(empty.find("\"best_score\": null, \"best_line\": [], \"book_move\": null, \"nodes\": 0, "
                         "\"time_limit_ms\": null, \"elapsed_ms\": "),
              std::string::npos)
        << empty;

    // A five to take is played at the root without a search: no value, a one-move line.
    dir.write("open-four.txt", test::board_text_of("X5,5 O2,17 X6,5 O17,2 X7,5 O17,17 X8,5 O15,15"));
    ASSERT_EQ(run_in(dir, tool + "open-four.txt --seed 1"), 0);
    const std::string five = dir.read("stdout.txt");
    int move = -1, line_move = -1, book = 0, nodes = -1, limit = 0;
    ASSERT_EQ(std::sscanf(five.c_str(),
                          "{\"move\": %d, \"best_score\": null, \"best_line\": [%d], \"book_move\": %d, "
                          "\"nodes\": %d, \"time_limit_ms\": %d,",
                          &move, &line_move, &book, &nodes, &limit),
              5)
        << five;
    EXPECT_TRUE(move == cell_at(4, 5) || move == cell_at(9, 5)) << five;
    EXPECT_EQ(line_move, move);
    EXPECT_EQ(book, -1);
    EXPECT_EQ(nodes, 0);
    EXPECT_EQ(limit, 18946);  // eight stones, the default limits

    for (const char* bad : {"", "empty.txt --budget 0", "empty.txt --date 2026-13-01", "empty.txt --bogus",
                            "missing.txt", "empty.txt --seed"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(run_in(dir, tool + bad), 2);
        const std::string err = dir.read("stderr.txt");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

}  // namespace
}  // namespace pentad
