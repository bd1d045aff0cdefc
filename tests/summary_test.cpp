// The report of the move played, as MSG.DAT of pentad and the MESSAGE line of
// pbrain-pentad: the score is the searched value or the word for how the move was
// decided, and the line always starts with the move played. Through the real programs
// for every kind a position can give them; in process for the kinds no short position
// reaches.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/engine.h"
#include "driver/files.h"
#include "driver/run.h"
#include "driver/summary.h"
#include "search/root.h"
#include "tests/opening_move.h"
#include "tests/protocol_position.h"
#include "tests/support.h"
#include "tests/temp_dir.h"

namespace pentad {
namespace {

using test::TempDir;

using test::PlacedStone;

struct Case {
    const char* name;
    std::vector<PlacedStone> stones;
    const char* date;     // PENTAD_DATE; 2024-06-01 is no variation day
    const char* limits;   // timeouts.dat; the pipe gets the same as INFO
    const char* score;    // the expected score: a word, or "number"
    bool continues;       // the line goes on after the move played
};

const Case CASES[] = {
    {"empty board", {}, "2024-06-01", "5 180000", "first", false},
    {"own four", {{5, 5, 1}, {6, 5, 1}, {7, 5, 1}, {8, 5, 1}, {1, 1, 2}, {1, 3, 2}, {1, 5, 2}, {1, 7, 2}},
     "2024-06-01", "5 180000", "win", false},
    {"the opponent's four", {{5, 5, 2}, {6, 5, 2}, {7, 5, 2}, {8, 5, 2}, {1, 1, 1}, {1, 3, 1}, {1, 5, 1}},
     "2024-06-01", "5 180000", "single", false},
    {"book move", {{7, 9, 1}, {6, 8, 2}}, "2024-06-01", "1 180000", "book", true},
    {"no time left", {{10, 10, 2}}, "2024-06-01", "5 0", "unknown", false},
    // A whole search of about 0.3 s, well inside its 5 s: a value whatever the load.
    {"searched", {{9, 9, 2}, {10, 10, 1}, {10, 9, 2}, {9, 10, 1}, {11, 9, 2}}, "2024-06-01", "5 180000", "number",
     true},
};

std::string run(const TempDir& dir, const std::string& program, const std::string& date) {
    const std::string command = "cd '" + dir.path + "' && PENTAD_SEED=777 PENTAD_DATE=" + date + " '" +
                                program + "' < stdin.txt > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program;
    return dir.read("stdout.txt");
}

// The report through pentad (MSG.DAT) and pbrain-pentad (MESSAGE), and both moves.
struct Reports {
    std::string file, file_move, pipe, pipe_move;
};

Reports reports_of(const Case& c) {
    Reports r;
    int turn_s = 0, game_ms = 0;
    std::istringstream(c.limits) >> turn_s >> game_ms;
    const std::string input = "START 20\nINFO timeout_turn " + std::to_string(1000 * turn_s) +
                              "\nINFO timeout_match 100000\nINFO time_left " + std::to_string(game_ms) + "\n" +
                              test::board_command(c.stones) + "END\n";

    TempDir files;
    files.write("tah.dat", "x");
    files.write("plocha.dat", test::board_file_text(c.stones));
    files.write("timeouts.dat", c.limits);
    files.write("MSG.DAT", "");
    files.write("stdin.txt", "");
    run(files, PENTAD_BIN_DIR "/pentad", c.date);
    r.file = files.read("MSG.DAT");
    r.file_move = files.read("tah.dat");

    TempDir pipe;
    pipe.write("stdin.txt", input);
    std::istringstream out(run(pipe, PENTAD_BIN_DIR "/pbrain-pentad", c.date));
    std::string line;
    while (std::getline(out, line)) {
        if (line.rfind("MESSAGE ", 0) == 0) r.pipe = line.substr(8) + "\n";
        else if (line != "OK") r.pipe_move = line;
    }
    return r;
}

void expect_report(const std::string& report, const std::string& move, const Case& c, const char* program) {
    static const std::regex format(
        "score (-?[0-9]+|first|win|single|book|quiet|lost|unknown|random) line ([0-9]+,[0-9]+)((?: [0-9]+,[0-9]+)*) "
        "nodes ([0-9]+)\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(report, m, format)) << program << ", " << c.name << ": " << report;
    const std::string score = m[1];
    if (std::string(c.score) == "number") {
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(score.back()))) << program << ", " << c.name << ": " << report;
    } else {
        EXPECT_EQ(score, c.score) << program << ", " << c.name << ": " << report;
    }
    EXPECT_EQ(m[2], move) << program << ", " << c.name << ": the line starts with the move played";
    EXPECT_EQ(m[3].length() > 0, c.continues) << program << ", " << c.name << ": " << report;
    const bool searched = score != "first" && score != "win" && score != "single";
    EXPECT_EQ(m[4] != "0", searched) << program << ", " << c.name << ": " << report;
}

TEST(MoveReport, EveryKindThroughBothPrograms) {
    for (const Case& c : CASES) {
        const Reports r = reports_of(c);
        expect_report(r.file, r.file_move, c, "pentad");
        expect_report(r.pipe, r.pipe_move, c, "pbrain-pentad");
        if (std::string(c.score) == "first") {
            EXPECT_EQ(r.file_move, test::expected_opening_move(777));
        }
    }
}

// The varied second move, on a variation day: in process, where the search does not
// depend on the clock, so that the varied cell is surely not the searched one.
TEST(MoveReport, TheVariedSecondMoveIsRandom) {
    FixedPlatform platform;  // its clock stands still: the search always ends the same
    platform.date = Date{2024, 3, 1};
    test::OwnedEngine engine(&platform);
    Engine& e = *engine;
    for (char& c : e.game.board_letters) c = '-';
    e.game.board_letters[210] = 'X';  // 10,10
    e.game.side_letter = 'o';
    e.limits.turn_time_s = 30;
    e.limits.game_time_ms = 180000;
    e.search.root_budget_override = 3000;
    e.game.rand_state = 777;
    const int move = decide_move(e, stderr);
    ASSERT_GE(move, 0);
    ASSERT_NE(move, e.search.best_line[1]) << "the variation kept the searched move";
    EXPECT_EQ(search_summary(e, move), "score random line " + move_text(move) + " nodes " + std::to_string(e.search.nodes));
    EXPECT_GT(e.search.nodes, 0u);
}

// Kinds that need a position no short test builds: a quiet root, a root where no
// candidate defends, and a searched move that wins at once (its node returns before it
// records a line, which once gave "line -").
TEST(MoveReport, RareKindsInProcess) {
    FixedPlatform platform;
    test::OwnedEngine engine(&platform);
    Engine& e = *engine;
    e.search.think_ran = 1;
    e.search.nodes = 12;
    e.search.best_line[0] = 1;
    e.search.best_line[1] = 57;
    e.search.root_decision = ROOT_QUIET;
    EXPECT_EQ(search_summary(e, 189), "score quiet line 9,9 nodes 12");  // the centre played instead
    e.search.root_decision = ROOT_LOST;
    EXPECT_EQ(search_summary(e, 57), "score lost line 17,2 nodes 12");
    e.search.root_decision = ROOT_SEARCHED;
    e.search.best_line[0] = 0;
    e.search.best_score = 31999;
    EXPECT_EQ(search_summary(e, 57), "score 31999 line 17,2 nodes 12");
    e.search.best_line[0] = 3;
    e.search.best_line[2] = 58;
    e.search.best_line[3] = -1;  // a line cut short
    EXPECT_EQ(search_summary(e, 57), "score 31999 line 17,2 18,2 nodes 12");
}

}  // namespace
}  // namespace pentad
