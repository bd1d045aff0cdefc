// The pipe front end: every command and its errors in-process, line ends and over-long
// lines, and the real pbrain-pentad through a pipe, including the same move as the file
// protocol for the same position, seed and date. Also INFO.DAT and MSG.DAT of pentad.
// The tests of the protocol run against both brains, the exact engine and the strong
// brain (pbrain-pentad-strong), which share the front end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/engine.h"
#include "common/version.h"
#include "driver/exact_brain.h"
#include "driver/files.h"
#include "driver/pbrain.h"
#include "driver/run.h"
#include "strong/brain.h"
#include "tests/opening_move.h"
#include "tests/protocol_position.h"
#include "tests/support.h"
#include "tests/temp_dir.h"

namespace pentad {
namespace {

using test::expected_opening_move;

using test::TempDir;
using Lines = std::vector<std::string>;

// A clock that moves on by 1 ms whenever it is read: searches end after a fixed number
// of clock tests, so results do not depend on the machine's speed.
struct TickingPlatform : FixedPlatform {
    int64_t elapsed_ms() override { return now_ms++; }
};

// Empty text gives no lines at all, so a command without an answer compares equal to Lines{}. Only
// "\n" splits, so a stray "\r" in an answer would stay in the line and fail the comparison.
Lines split_lines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Answers without the search summaries.
Lines without_summaries(const Lines& lines) {
    // Searching with rfind from position 0 can match only at the start of the line, so it works as
    // a prefix test.
    Lines out;
    for (const auto& l : lines)
        if (l.rfind("MESSAGE score ", 0) != 0) out.push_back(l);
    return out;
}

// Collects what is written to a FILE in memory. The order of the members matters: buffer and size
// are set first, because open_memstream receives their addresses and their initializers must not
// run after it. Call take at most once, since it closes the stream.
struct Captured {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    std::string take() {
        // Closing flushes the stream and brings buffer and size up to date, so the text may be
        // copied only after this. The buffer then belongs to the caller and must be freed.
        std::fclose(file);
        std::string text(buffer, size);
        std::free(buffer);
        // The null pointer tells the destructor that the stream is closed and the buffer freed.
        file = nullptr;
        return text;
    }
    ~Captured() {
        if (file) take();
    }
};

// The two brains behind the front end. The strong brain plays by a small node budget in
// process, so that its moves do not depend on the machine either.
enum class Kind { exact, strong };

constexpr uint64_t STRONG_TEST_NODES = 3000;

// The platform is used by the exact engine only; the strong brain gets its node budget instead.
// The exact brain keeps to the caller's platform, so the platform should outlive it.
std::unique_ptr<Brain> make_brain(Kind kind, Platform& platform) {
    if (kind == Kind::exact) return std::make_unique<ExactBrain>(platform);
    return std::make_unique<strong::StrongBrain>(strong::StrongOptions{STRONG_TEST_NODES});
}

// The version comes from version(), so a new version needs no change in the tests.
std::string about_text(Kind kind) {
    return std::string("name=\"") + (kind == Kind::exact ? "pentad" : "pentad-strong") + "\", version=\"" + version() +
           "\", author=\"the Pentad developers\", country=\"unknown\"";
}

// One front end fed a line at a time; `fast` asks for the quickest moves (the
// 500-tick floor of the time limit).
struct Session {
    // Members are built in this order and destroyed in reverse. The front end takes the platform
    // and the engine in its constructor, so both have to stand before it.
    TickingPlatform platform;
    std::unique_ptr<Brain> engine;
    PipeBrain brain;
    bool alive = true;

    // Pass fast = false when a test looks at the settings as they are before any INFO, because the
    // fast start already sends one. The answer to that line is dropped.
    explicit Session(Kind kind = Kind::exact, bool fast = true) : engine(make_brain(kind, platform)), brain(platform, *engine) {
        if (fast) send("INFO timeout_turn 0");
    }

    // Each line gets its own capture, so the result holds the answer to this line alone. alive
    // takes the value returned by handle, which turns false after END.
    Lines send(const std::string& line) {
        Captured out;
        alive = brain.handle(line, out.file);
        return split_lines(out.take());
    }
    // Counts the stones of both sides, so an accepted TURN raises it by two: the opponent's stone
    // and the reply.
    int stones() const {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) n += brain.stone(x, y) != 0;
        return n;
    }
};

// The whole input through run_pipe, in the deepening mode when deepen is set.
Lines talk(const std::string& input, bool deepen = false) {
    TickingPlatform platform;
    // fmemopen needs a writable buffer, hence the copy. Its size leaves out the terminating zero,
    // so the input ends right after the last character, even when that is not a line end.
    std::string copy = input;
    std::FILE* in = fmemopen(copy.data(), copy.size(), "r");
    Captured out;
    EXPECT_EQ(run_pipe(in, out.file, platform, deepen), 0);
    std::fclose(in);
    return split_lines(out.take());
}

// The same through the brain of the kind.
Lines talk(const std::string& input, Kind kind) {
    // The exact engine goes through the overload in which run_pipe is given no brain, so that path
    // is tested too. Kind is a scoped enum and does not convert to bool, so the two overloads
    // cannot be mixed up.
    if (kind == Kind::exact) return talk(input);
    TickingPlatform platform;
    auto brain = make_brain(kind, platform);
    std::string copy = input;
    std::FILE* in = fmemopen(copy.data(), copy.size(), "r");
    Captured out;
    EXPECT_EQ(run_pipe(in, out.file, platform, *brain), 0);
    std::fclose(in);
    return split_lines(out.take());
}

// Every TEST_P on this fixture runs once for each brain, and the name gets the suffix Exact or
// Strong.
class PipeBoth : public ::testing::TestWithParam<Kind> {};

INSTANTIATE_TEST_SUITE_P(Brains, PipeBoth, ::testing::Values(Kind::exact, Kind::strong),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::exact ? "Exact" : "Strong";
                         });

// Accepts only the exact form of a move. The %c catches trailing text: "7,5" gives 2 fields, but
// "7,5\n" gives 3 and is refused. Writing the numbers out again refuses forms that sscanf would
// let through, such as "07,5" or "+7,5".
bool parse_move(const std::string& text, int& x, int& y) {
    char rest = 0;
    return std::sscanf(text.c_str(), "%d,%d%c", &x, &y, &rest) == 2 && text == std::to_string(x) + "," + std::to_string(y) &&
           x >= 0 && x < 20 && y >= 0 && y < 20;
}

// ---- a game

TEST_P(PipeBoth, AShortScriptedGame) {
    Session s(GetParam());
    // Has to be set before BEGIN and has to be the number given to expected_opening_move below,
    // because the exact engine's opening move depends on it.
    s.platform.seconds = 4242;
    EXPECT_EQ(s.send("START 20"), Lines{"OK"});
    EXPECT_EQ(s.send("INFO timeout_turn 0"), Lines{});  // the fastest moves
    EXPECT_EQ(s.send("INFO timeout_match 0"), Lines{});

    Lines first = s.send("BEGIN");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].rfind("MESSAGE score ", 0), 0u);
    // The exact engine as the file protocol's empty board; the strong brain in the centre.
    EXPECT_EQ(first[1], GetParam() == Kind::exact ? expected_opening_move(4242) : "9,9");

    // The corners lie far from the first move in the centre region, so they are expected to be
    // still free when their turn comes; a taken cell would give an error line instead of two
    // lines.
    const char* opponent[] = {"0,0", "19,19", "0,19"};
    for (const char* move : opponent) {
        const int before = s.stones();
        Lines answer = s.send(std::string("TURN ") + move);
        ASSERT_EQ(answer.size(), 2u) << move;
        EXPECT_EQ(answer[0].rfind("MESSAGE score ", 0), 0u);
        int x, y;
        ASSERT_TRUE(parse_move(answer[1], x, y)) << answer[1];
        EXPECT_EQ(s.brain.stone(x, y), PipeBrain::OWN);
        EXPECT_EQ(s.stones(), before + 2);
    }
    EXPECT_EQ(s.brain.stone(0, 0), PipeBrain::OPPONENT);
    EXPECT_EQ(s.send("END"), Lines{});
    EXPECT_FALSE(s.alive);
}

// The commands after END would each have an answer if they were still read, so the missing lines
// prove that reading stopped.
TEST_P(PipeBoth, NothingIsAnsweredAfterEnd) {
    EXPECT_EQ(talk("START 20\nEND\nABOUT\nSTART 20\n", GetParam()), Lines{"OK"});
    EXPECT_EQ(talk("BOARD\n1,1,1\nEND\nABOUT\n", GetParam()), Lines{});  // END inside BOARD too
}

// ---- commands

TEST_P(PipeBoth, SimpleCommands) {
    const std::string ABOUT_TEXT = about_text(GetParam());
    // An empty answer means that the line is accepted in silence, as for blank lines, unknown INFO
    // keys and INFO values that are not numbers. DONE is a command only after BOARD, so here it is
    // unknown. The control character in the last case comes back as "?".
    struct Case {
        const char* command;
        Lines answer;
    } cases[] = {
        {"START 20", {"OK"}},
        {"start 20", {"OK"}},
        {"  START   20  ", {"OK"}},
        {"START 15", {"ERROR only a 20x20 board is supported"}},
        {"START 0", {"ERROR only a 20x20 board is supported"}},
        {"START", {"ERROR only a 20x20 board is supported"}},
        {"START twenty", {"ERROR only a 20x20 board is supported"}},
        {"RESTART", {"OK"}},
        {"RECTSTART 20,20", {"OK"}},
        {"rectstart 20, 20", {"OK"}},
        {"RECTSTART 20,15", {"ERROR only a 20x20 board is supported"}},
        {"RECTSTART 30,20", {"ERROR only a 20x20 board is supported"}},
        {"RECTSTART 20", {"ERROR only a 20x20 board is supported"}},
        {"RECTSTART", {"ERROR only a 20x20 board is supported"}},
        {"ABOUT", {ABOUT_TEXT}},
        {"INFO timeout_turn 5000", {}},
        {"INFO nonsense 1", {}},
        {"INFO time_left abc", {}},
        {"INFO", {}},
        {"", {}},
        {"   \t ", {}},
        {"FOO", {"UNKNOWN command FOO"}},
        {"PLAY 1,1", {"UNKNOWN command PLAY 1,1"}},
        {"DONE", {"UNKNOWN command DONE"}},
        {"x\x01y", {"UNKNOWN command x?y"}},
    };
    for (const Case& c : cases) {
        // A new session for each case, so that no command can lean on the state left by an earlier
        // one.
        Session s(GetParam());
        EXPECT_EQ(s.send(c.command), c.answer) << '"' << c.command << '"';
        EXPECT_TRUE(s.alive);
    }
}

TEST_P(PipeBoth, StartAndRestartClearTheBoard) {
    for (const char* clear : {"START 20", "RESTART", "RECTSTART 20,20"}) {
        Session s(GetParam());
        s.send("BOARD");
        s.send("3,3,1");
        s.send("4,4,2");
        s.send("DONE");
        // The two stones of the BOARD block and the reply to DONE.
        EXPECT_EQ(s.stones(), 3);
        EXPECT_EQ(s.send(clear), Lines{"OK"});
        EXPECT_EQ(s.stones(), 0) << clear;
    }
    Session s(GetParam());
    // Puts down two stones, this one and the reply, which the refused commands below must leave in
    // place.
    s.send("TURN 5,5");
    EXPECT_EQ(s.send("START 19"), Lines{"ERROR only a 20x20 board is supported"});
    EXPECT_EQ(s.send("RECTSTART 20,19"), Lines{"ERROR only a 20x20 board is supported"});
    EXPECT_EQ(s.stones(), 2);  // a refused START or RECTSTART changes nothing
}

// After START or RESTART a game is played as a fresh brain plays it: the strong brain
// forgets its table and move statistics, so its reports (nodes, values) are those of a new
// process too.
TEST_P(PipeBoth, ANewGameIsPlayedAsByAFreshBrain) {
    const Lines turns = {"TURN 9,9", "TURN 10,11", "TURN 8,10"};
    auto play = [&](Session& s) {
        Lines answers;
        for (const std::string& t : turns)
            for (const std::string& line : s.send(t)) answers.push_back(line);
        return GetParam() == Kind::strong ? answers : without_summaries(answers);
    };
    Session fresh(GetParam());
    const Lines expected = play(fresh);
    for (const char* again : {"START 20", "RESTART"}) {
        Session s(GetParam());
        play(s);
        EXPECT_EQ(s.send(again), Lines{"OK"});
        EXPECT_EQ(play(s), expected) << again;
    }
}

TEST_P(PipeBoth, InfoKeepsTheSettingsAndTheyBecomeTheLimits) {
    Session s(GetParam(), false);
    // Before any INFO: the defaults of a missing time file.
    EXPECT_EQ(s.brain.turn_time_s(), 30);
    EXPECT_EQ(s.brain.info_timeout_turn_ms(), 0);
    EXPECT_EQ(s.brain.game_time_ms(), 180000);

    s.send("INFO timeout_turn 5000");
    // timeout_turn moves the limit to the millisecond field. The limit in seconds goes up from 30
    // to 2147483, the most whole seconds that still fit 32 bits as milliseconds, so that it no
    // longer cuts the turn.
    EXPECT_EQ(s.brain.turn_time_s(), INT32_MAX / 1000);
    EXPECT_EQ(s.brain.info_timeout_turn_ms(), 5000);
    s.send("INFO timeout_match 100000");
    EXPECT_EQ(s.brain.game_time_ms(), 100000);
    // The time left takes the place of the match time as the game time.
    s.send("INFO time_left 42000");
    EXPECT_EQ(s.brain.game_time_ms(), 42000);
    s.send("INFO timeout_match 0");  // no match limit
    EXPECT_EQ(s.brain.game_time_ms(), INT32_MAX);
    // The value is larger than 32 bits can hold and is clamped to INT32_MAX. The timeout_match of
    // 5 that follows does not lower the result, so a reported time left goes before the match
    // time.
    s.send("INFO time_left 99999999999");
    s.send("INFO timeout_match 5");
    EXPECT_EQ(s.brain.game_time_ms(), INT32_MAX);  // clamped to 32 bits
    s.send("INFO timeout_turn 0");  // as fast as possible: the 500 ms floor
    // The millisecond field is 0 here just as before any INFO; only turn_time_s, 0 instead of 30,
    // tells "as fast as possible" from "not set".
    EXPECT_EQ(s.brain.turn_time_s(), 0);
    EXPECT_EQ(s.brain.info_timeout_turn_ms(), 0);

    s.send("INFO max_memory 83886080");
    // Command and key are both matched regardless of case.
    s.send("info GAME_TYPE 1");
    // The folder runs to the end of the line, so the space inside it must survive.
    s.send("INFO folder /tmp/some folder");
    EXPECT_EQ(s.brain.max_memory(), 83886080);
    EXPECT_EQ(s.brain.game_type(), 1);
    EXPECT_EQ(s.brain.folder(), "/tmp/some folder");
}

TEST_P(PipeBoth, OnlyFreestyleIsSaidOnce) {
    Session s(GetParam());
    EXPECT_EQ(s.send("INFO rule 0"), Lines{});
    EXPECT_EQ(s.send("INFO rule 1"), Lines{"MESSAGE only freestyle is supported"});
    // The message is not repeated for the second unsupported rule, but the number is still stored,
    // as the next line shows.
    EXPECT_EQ(s.send("INFO rule 4"), Lines{});
    EXPECT_EQ(s.brain.rule(), 4);
}

TEST_P(PipeBoth, TakebackRemovesAStone) {
    Session s(GetParam());
    s.send("BOARD");
    s.send("7,8,1");
    s.send("9,9,2");
    s.send("DONE");
    EXPECT_EQ(s.send("TAKEBACK 7,8"), Lines{"OK"});
    EXPECT_EQ(s.brain.stone(7, 8), 0);
    // The first TAKEBACK emptied the cell, so the same command is now an error. None of the
    // refused forms may remove a stone, which the last check confirms for 9,9.
    EXPECT_EQ(s.send("TAKEBACK 7,8"), Lines{"ERROR no stone on 7,8"});
    EXPECT_EQ(s.send("TAKEBACK 20,8"), Lines{"ERROR 20,8 is off the board"});
    EXPECT_EQ(s.send("TAKEBACK 9;9")[0].rfind("ERROR malformed coordinates", 0), 0u);
    EXPECT_EQ(s.brain.stone(9, 9), PipeBrain::OPPONENT);
}

TEST_P(PipeBoth, BadMovesAreRefusedAndChangeNothing) {
    // The cases mark the border between the two kinds of error. -1 is a readable number and so is
    // off the board, while a number of 20 digits cannot be held and makes the coordinates
    // malformed.
    struct Case {
        const char* command;
        const char* error;  // start of the answer
    } cases[] = {
        {"TURN 10,10", "ERROR 10,10 is occupied"},
        {"TURN 20,0", "ERROR 20,0 is off the board"},
        {"TURN 0,20", "ERROR 0,20 is off the board"},
        {"TURN -1,5", "ERROR -1,5 is off the board"},
        {"TURN", "ERROR malformed coordinates"},
        {"TURN 1", "ERROR malformed coordinates"},
        {"TURN 1,2,3", "ERROR malformed coordinates"},
        {"TURN a,b", "ERROR malformed coordinates"},
        {"TURN 1,", "ERROR malformed coordinates"},
        {"TURN ,1", "ERROR malformed coordinates"},
        {"TURN 1;2", "ERROR malformed coordinates"},
        {"TURN 1.5,2", "ERROR malformed coordinates"},
        {"TURN 99999999999999999999,1", "ERROR malformed coordinates"},
    };
    // Errors change nothing, so one position takes every case.
    Session s(GetParam());
    s.send("BOARD");
    s.send("10,10,2");
    s.send("11,10,1");
    s.send("12,10,2");
    s.send("DONE");  // Pentad's move
    ASSERT_EQ(s.stones(), 4);
    for (const Case& c : cases) {
        Lines answer = s.send(c.command);
        ASSERT_EQ(answer.size(), 1u) << c.command;
        // Only the start is compared, so an answer may go on with further detail.
        EXPECT_EQ(answer[0].rfind(c.error, 0), 0u) << c.command << " -> " << answer[0];
        EXPECT_EQ(s.stones(), 4) << c.command;
    }
}

TEST_P(PipeBoth, BoardLinesAndTheirErrors) {
    const std::string ABOUT_TEXT = about_text(GetParam());
    Session s(GetParam());
    // From here to DONE each line is read as a stone, not as a command, which is why ABOUT below
    // gets a board error. A bad line is reported and skipped, and the block goes on.
    EXPECT_EQ(s.send("BOARD"), Lines{});
    EXPECT_EQ(s.send("5,5,1"), Lines{});
    EXPECT_EQ(s.send("6,6,2"), Lines{});
    EXPECT_EQ(s.send(" 7 , 7 , 3 "), Lines{});  // a continuous game's winning-line stone
    EXPECT_EQ(s.send("5,5,2"), Lines{"ERROR 5,5 is occupied"});
    EXPECT_EQ(s.send("5,20,1"), Lines{"ERROR 5,20 is off the board"});
    EXPECT_EQ(s.send("8,8,4"), Lines{"ERROR who must be 1, 2 or 3: 8,8,4"});
    EXPECT_EQ(s.send("8,8"), Lines{"ERROR malformed board line, expected x,y,who: 8,8"});
    EXPECT_EQ(s.send("ABOUT"), Lines{"ERROR malformed board line, expected x,y,who: ABOUT"});
    EXPECT_EQ(s.brain.stone(5, 5), PipeBrain::OWN);
    EXPECT_EQ(s.brain.stone(6, 6), PipeBrain::OPPONENT);
    // A stone given with who = 3 is kept as an opponent's stone.
    EXPECT_EQ(s.brain.stone(7, 7), PipeBrain::OPPONENT);
    EXPECT_EQ(s.stones(), 3);
    Lines answer = s.send("done");
    ASSERT_EQ(answer.size(), 2u);
    int x, y;
    ASSERT_TRUE(parse_move(answer[1], x, y));
    EXPECT_EQ(s.brain.stone(x, y), PipeBrain::OWN);
    EXPECT_EQ(s.stones(), 4);
    EXPECT_EQ(s.send("ABOUT"), Lines{ABOUT_TEXT});  // back to commands after DONE
}

TEST_P(PipeBoth, AFullBoardGetsAnErrorInsteadOfAMove) {
    Session s(GetParam());
    s.send("BOARD");
    // The colour comes from (y / 2 + x) % 2: rows 0 and 1 start 2,1,2,1 and rows 2 and 3 start
    // 1,2,1,2. No line of one colour is longer than two, so the board is full without a five.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) s.send(std::to_string(x) + "," + std::to_string(y) + "," + ((y / 2 + x) % 2 ? "1" : "2"));
    EXPECT_EQ(s.send("DONE"), Lines{"ERROR no empty cell on the board"});
    EXPECT_EQ(s.send("BEGIN"), Lines{"ERROR no empty cell on the board"});
    // One cell is free again, so both brains can only answer 0,0, whatever their search prefers.
    EXPECT_EQ(s.send("TAKEBACK 0,0"), Lines{"OK"});
    Lines answer = s.send("BEGIN");
    EXPECT_EQ(without_summaries(answer), Lines{"0,0"});
}

// ---- line reading

TEST_P(PipeBoth, AnyLineEndWorks) {
    const Lines expected = {"OK", about_text(GetParam())};
    EXPECT_EQ(talk("START 20\nABOUT\n", GetParam()), expected);
    EXPECT_EQ(talk("START 20\r\nABOUT\r\n", GetParam()), expected);
    // A lone carriage return ends a line too.
    EXPECT_EQ(talk("START 20\rABOUT\r", GetParam()), expected);
    EXPECT_EQ(talk("\n\r\n\r\rSTART 20\n\n\r\nABOUT", GetParam()), expected);  // no end on the last line
}

TEST_P(PipeBoth, OverLongAndBinaryLinesAreCutNotFatal) {
    const std::string ABOUT_TEXT = about_text(GetParam());
    // The line is far longer than MAX_LINE. The rest up to the line end has to be thrown away: if
    // it were read as further lines, there would be more than two answers.
    const std::string huge(100000, 'A');
    Lines answer = talk(huge + "\nABOUT\n", GetParam());
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[0], "UNKNOWN command " + std::string(PipeBrain::MAX_LINE, 'A'));
    EXPECT_EQ(answer[1], ABOUT_TEXT);

    std::string binary;
    // 131 is odd, so any 256 steps in a row produce every byte value once, line feed, carriage
    // return and zero among them. The noise therefore falls into an uneven number of lines, and
    // the checks below count from the end of the answers.
    for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 131) % 256);
    Lines after = talk(binary + "\nSTART 20\n" + "TURN " + std::string(5000, '9') + ",1\n" + "ABOUT\n", GetParam());
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[after.size() - 3], "OK");
    EXPECT_EQ(after[after.size() - 2].rfind("ERROR malformed coordinates", 0), 0u);
    EXPECT_EQ(after.back(), ABOUT_TEXT);
}

// The brain in the deepening mode: its own name, the exact brain's move where the root is
// decided (the opponent's open four: a block), and the budget reached in every report.
TEST(Pipe, TheDeepeningModeNamesItselfAndItsBudget) {
    // The answers are OK, the ABOUT text, then a summary and a move for DONE and the same for
    // TURN, six lines in all. INFO, the board lines and END add none. The opponent's four on row 5
    // has both ends free, at 4,5 and 9,5.
    const std::string input =
        "START 20\nINFO timeout_turn 1000\nABOUT\nBOARD\n5,5,2\n6,5,2\n7,5,2\n8,5,2\n1,1,1\n1,3,1\n1,5,1\nDONE\n"
        "TURN 12,12\nEND\n";
    const Lines exact = talk(input);
    const Lines deep = talk(input, true);
    ASSERT_EQ(deep.size(), 6u);
    ASSERT_EQ(exact.size(), 6u);
    EXPECT_EQ(deep[1], std::string("name=\"pentad-deep\", version=\"") + version() +
                           "\", author=\"the Pentad developers\", country=\"unknown\"");
    EXPECT_EQ(deep[3], exact[3]);
    // With the root decided, the two modes must give the same summary up to the added budget.
    // After TURN 12,12 only the presence of the budget is checked, as the two searches need not
    // agree there.
    EXPECT_EQ(deep[2], exact[2] + " budget 500000");
    EXPECT_EQ(exact[4].find(" budget "), std::string::npos) << exact[4];
    EXPECT_NE(deep[4].find(" budget "), std::string::npos) << deep[4];
    int x, y;
    EXPECT_TRUE(parse_move(deep[5], x, y)) << deep[5];
}

// ---- the real programs

struct ProgramResult {
    // The exit code, or -1000 when the command did not end normally.
    int status;
    std::string out;
};

// Runs a program in dir with seed and date fixed, stdin from `input` through a pipe.
ProgramResult run_program(const TempDir& dir, const std::string& program, const std::string& input = "") {
    // The input and both outputs are kept as files in dir, so they also appear in its listing.
    dir.write("stdin.txt", input);
    const std::string command = "cd '" + dir.path + "' && cat stdin.txt | PENTAD_SEED=777 PENTAD_DATE=2024-03-01 '" +
                                program + "' > stdout.txt 2> stderr.txt";
    // The status of a pipeline is that of its last command, so this is the program's own status
    // and not that of cat. The two variables are set for the program alone.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1000, dir.read("stdout.txt")};
}

const std::string PBRAIN = PENTAD_BIN_DIR "/pbrain-pentad";
const std::string PBRAIN_STRONG = PENTAD_BIN_DIR "/pbrain-pentad-strong";
const std::string PENTAD = PENTAD_BIN_DIR "/pentad";

// The program of the brain and its move on the empty board.
const std::string& program(Kind kind) { return kind == Kind::exact ? PBRAIN : PBRAIN_STRONG; }
// 777 is the PENTAD_SEED that run_program sets; the two must stay equal.
std::string first_move(Kind kind) { return kind == Kind::exact ? expected_opening_move(777) : "9,9"; }

class PipeProgramBoth : public ::testing::TestWithParam<Kind> {};

INSTANTIATE_TEST_SUITE_P(Brains, PipeProgramBoth, ::testing::Values(Kind::exact, Kind::strong),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::exact ? "Exact" : "Strong";
                         });

TEST_P(PipeProgramBoth, PlaysAShortGameThroughAPipe) {
    const std::string ABOUT_TEXT = about_text(GetParam());
    TempDir dir;
    ProgramResult r = run_program(dir, program(GetParam()),
                                  "START 20\r\nINFO timeout_turn 0\r\nINFO rule 0\r\nABOUT\r\nBEGIN\r\n"
                                  "TURN 0,0\r\nTURN 19,0\r\nTAKEBACK 19,0\r\nFOO\r\nEND\r\n");
    EXPECT_EQ(r.status, 0);
    Lines lines = without_summaries(split_lines(r.out));
    // The two INFO lines and END are silent, which leaves OK, ABOUT, three moves, the OK of
    // TAKEBACK and the error for FOO.
    ASSERT_EQ(lines.size(), 7u) << r.out;
    EXPECT_EQ(lines[0], "OK");
    EXPECT_EQ(lines[1], ABOUT_TEXT);
    EXPECT_EQ(lines[2], first_move(GetParam()));
    int x, y;
    // Starts with the opponent's two cells as well. 19,0 is in from the beginning because a reply
    // there to the first TURN would make the second one fail.
    std::vector<std::string> seen = {lines[2], "0,0", "19,0"};
    for (int i : {3, 4}) {
        ASSERT_TRUE(parse_move(lines[i], x, y)) << lines[i];
        EXPECT_EQ(std::count(seen.begin(), seen.end(), lines[i]), 0) << lines[i];
        seen.push_back(lines[i]);
    }
    EXPECT_EQ(lines[5], "OK");
    EXPECT_EQ(lines[6], "UNKNOWN command FOO");
    // Three moves, each announced by its summary.
    EXPECT_EQ(split_lines(r.out).size(), lines.size() + 3);
}

TEST_P(PipeProgramBoth, RectstartTakesOnlyTheSquareBoard) {
    TempDir dir;
    // The refused size leaves the earlier board in use, so BEGIN still gets a move.
    ProgramResult r = run_program(dir, program(GetParam()), "RECTSTART 20,20\nRECTSTART 19,20\nBEGIN\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(without_summaries(split_lines(r.out)),
              (Lines{"OK", "ERROR only a 20x20 board is supported", first_move(GetParam())}));
}

// Positions the engine answers without a timed search (an empty board, a win, a forced
// block), so that both programs must agree exactly.
TEST(PipeProgram, BoardGivesTheSameMoveAsTheFileProtocol) {
    // The third number is 1 for the side to move and 2 for the opponent: after the empty board
    // come an own four on row 5, the opponent's four on row 5 and the opponent's four on column
    // 12.
    const std::vector<test::PlacedStone> positions[] = {
        {},
        {{5, 5, 1}, {6, 5, 1}, {7, 5, 1}, {8, 5, 1}, {1, 1, 2}, {1, 3, 2}, {1, 5, 2}, {1, 7, 2}},
        {{5, 5, 2}, {6, 5, 2}, {7, 5, 2}, {8, 5, 2}, {1, 1, 1}, {1, 3, 1}, {1, 5, 1}},
        {{12, 3, 2}, {12, 4, 2}, {12, 5, 2}, {12, 6, 2}, {3, 3, 1}, {3, 5, 1}, {3, 7, 1}, {3, 9, 1}, {16, 16, 2}},
    };
    for (const auto& stones : positions) {
        const std::string input = "START 20\n" + test::board_command(stones) + "END\n";

        TempDir files;
        files.write("tah.dat", "x");
        files.write("plocha.dat", test::board_file_text(stones));
        // The summary is written only into a message file that already exists, so an empty one is
        // put there for the comparison below.
        files.write("msg.dat", "");
        ASSERT_EQ(run_program(files, PENTAD).status, 0);
        const std::string file_move = files.read("tah.dat");

        TempDir pipe;
        ProgramResult r = run_program(pipe, PBRAIN, input);
        EXPECT_EQ(r.status, 0);
        Lines lines = split_lines(r.out);
        ASSERT_EQ(lines.size(), 3u) << r.out;
        EXPECT_EQ(lines[2], file_move) << stones.size() << " stones";
        // The same summary in MSG.DAT and in the pipe's MESSAGE.
        EXPECT_EQ("MESSAGE " + files.read("msg.dat"), lines[1] + "\n");
    }
}

TEST_P(PipeProgramBoth, EndOfInputEndsTheProgram) {
    TempDir dir;
    // There is no END and no line end after ABOUT: the last line must still be answered, and the
    // end of input is a normal exit.
    ProgramResult r = run_program(dir, program(GetParam()), "START 20\nABOUT");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(split_lines(r.out), (Lines{"OK", about_text(GetParam())}));
}

// The strong brain's answers where nothing needs a search: the same cells as the exact
// engine's (a five, the block of the opponent's five), each with its word.
TEST(PipeProgram, TheStrongBrainAnswersForcedMovesAtOnce) {
    // In both positions 4,5 is taken by the other side, so 9,5 is the only cell that completes the
    // five on row 5. The zero nodes and depth show that no search was run.
    struct Case {
        std::vector<test::PlacedStone> stones;
        const char* message;
        const char* move;
    } cases[] = {
        {{{5, 5, 1}, {6, 5, 1}, {7, 5, 1}, {8, 5, 1}, {4, 5, 2}, {1, 3, 2}, {1, 5, 2}, {1, 7, 2}}, "MESSAGE score win line 9,5 nodes 0 depth 0", "9,5"},
        {{{5, 5, 2}, {6, 5, 2}, {7, 5, 2}, {8, 5, 2}, {4, 5, 1}, {1, 3, 1}, {1, 5, 1}}, "MESSAGE score single line 9,5 nodes 0 depth 0", "9,5"},
    };
    for (const Case& c : cases) {
        TempDir pipe;
        ProgramResult r = run_program(pipe, PBRAIN_STRONG, "START 20\n" + test::board_command(c.stones) + "END\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(split_lines(r.out), (Lines{"OK", c.message, c.move}));
    }
}

// ---- INFO.DAT and MSG.DAT of the file protocol

TEST(ManagerFiles, MsgDatReceivesTheSummaryWhenItExists) {
    TempDir dir;
    dir.write("tah.dat", "x");
    dir.write("plocha.dat", "");
    // The old text is longer than the new line on purpose: if the file were not cut first, its
    // tail would remain and the line feed check below would fail.
    dir.write("MSG.DAT", "old text that is longer than the summary line\n");
    ASSERT_EQ(run_program(dir, PENTAD).status, 0);
    const std::string message = dir.read("MSG.DAT");
    EXPECT_EQ(message.rfind("score ", 0), 0u) << message;
    EXPECT_NE(message.find(" nodes "), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    // The existing file was found under its upper-case name, and no second one was made beside it.
    EXPECT_FALSE(dir.exists("msg.dat"));

    TempDir plain;
    plain.write("tah.dat", "x");
    plain.write("plocha.dat", "");
    ASSERT_EQ(run_program(plain, PENTAD).status, 0);
    EXPECT_EQ(plain.listing(), "plocha.dat stderr.txt stdin.txt stdout.txt tah.dat ");  // nothing created
}

TEST(ManagerFiles, InfoDatCapsTheMove) {
    // A cap of 0 means that none is set, which is the result for a missing file, unreadable text
    // and an explicit timeout_turn 0 alike. The file name is found in any of the three spellings
    // used here.
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        int32_t cap_ms;
    } cases[] = {
        {"info.dat", nullptr, 0},
        {"info.dat", "timeout_turn 2000\nmax_memory 0\n", 2000},
        {"INFO.DAT", "timeout_match 100000\r\ntimeout_turn 1500\r\n", 1500},
        {"Info.dat", "timeout_turn 0\n", 0},
        {"info.dat", "garbage", 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("tah.dat", "x");
        dir.write("plocha.dat", "");
        if (c.content) dir.write(c.name, c.content);
        FixedPlatform platform;
        // The turn runs inside the test process so that the engine's limits can be read
        // afterwards.
        test::OwnedEngine e(&platform);
        std::FILE* out = std::tmpfile();
        EXPECT_EQ(run_turn(*e, dir.path, out), 0);
        std::fclose(out);
        EXPECT_EQ(e->limits.info_timeout_turn_ms, c.cap_ms) << c.name << " " << (c.content ? c.content : "-");
        EXPECT_EQ(e->limits.turn_time_s, 30);  // INFO.DAT does not replace timeouts.dat
    }
    // And the real program still answers with one present.
    TempDir dir;
    dir.write("tah.dat", "o");
    dir.write("plocha.dat", "x");
    dir.write("INFO.DAT", "timeout_turn 1000\n");
    ASSERT_EQ(run_program(dir, PENTAD).status, 0);
    int x, y;
    // The whole content of the file is parsed, so the old text must be gone and nothing, not even
    // a line end, may follow the move.
    EXPECT_TRUE(parse_move(dir.read("tah.dat"), x, y)) << dir.read("tah.dat");
}

}  // namespace
}  // namespace pentad
