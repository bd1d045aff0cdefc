// The turn driver: the errors and their messages, the colour normalisation, the game
// record, the empty-board move, the answer always being an empty cell, file names in
// any case, and the real program on an empty board.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "common/engine.h"
#include "common/version.h"
#include "driver/files.h"
#include "driver/run.h"
#include "tests/opening_move.h"
#include "tests/support.h"
#include "tests/temp_dir.h"

namespace pentad {
namespace {

using test::expected_opening_move;

using test::TempDir;

std::string empty_board_text() {
    std::string text;
    for (int r = 0; r < 20; ++r) text += std::string(20, '-') + "\n";
    return text;
}

// A board text with the given letters on the given cells.
std::string board_text(const std::map<int, char>& stones) {
    std::string text = empty_board_text();
    for (auto [cell, letter] : stones) text[21 * (cell / 20) + cell % 20] = letter;
    return text;
}

// A platform whose program lacks the block `missing` or has `truncated` one byte short.
FixedPlatform with_blocks(const char* missing, const char* truncated) {
    FixedPlatform p;
    p.missing_block = missing;
    p.truncated_block = truncated;
    return p;
}

// One run of run_turn in a private directory, its messages captured; the tables come from
// the platform's blocks, as the program builds them.
struct TurnRun {
    TempDir dir;
    FixedPlatform platform;
    std::unique_ptr<Tables> tables = make_tables(&platform);
    GenMemoPtr memo = make_gen_memo();
    std::unique_ptr<Engine> engine = make_engine(*tables, *memo, &platform);
    Engine& e = *engine;
    std::string output;

    explicit TurnRun(const char* missing = nullptr, const char* truncated = nullptr)
        : platform(with_blocks(missing, truncated)) {}

    int run() {
        std::FILE* out = std::tmpfile();
        const int status = run_turn(e, dir.path, out);
        std::rewind(out);
        char buffer[512];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) output.append(buffer, n);
        std::fclose(out);
        return status;
    }
};

// A clock that moves on by 1 ms whenever it is read, so that a search ends after a
// fixed number of clock tests whatever the machine's speed.
struct TickingPlatform : FixedPlatform {
    int64_t elapsed_ms() override { return now_ms++; }
};

// A position in board_letters; the time limits stay 0 (no game time): the limit is 1 ms,
// a tick or two of the ticking clock.
struct Prepared {
    TickingPlatform platform;
    test::OwnedEngine engine{&platform};
    Engine& e = engine.e;
    Prepared(const std::string& board, char side) {
        read_board_text(e, board);
        e.game.side_letter = side;
    }
};

// ---- errors

// A pattern block that the program lacks, or that is one byte short, ends the start-up
// with a line naming it, the tone and the pause; the side file keeps its letter. A
// missing book only means no book: the run plays on.
TEST(RunErrors, MissingOrTruncatedDataBlock) {
    struct Case {
        const char* missing;
        const char* truncated;
        const char* message;
    } cases[] = {
        {"whites", nullptr, "error: resource  whites  missing or damaged!\n"},
        {nullptr, "whites", "error: resource  whites  missing or damaged!\n"},
        {"sec4", nullptr, "error: resource  sec4  missing or damaged!\n"},
        {nullptr, "sec4", "error: resource  sec4  missing or damaged!\n"},
    };
    for (const Case& c : cases) {
        TurnRun r(c.missing, c.truncated);
        r.dir.write("tah.dat", "o");
        r.dir.write("plocha.dat", board_text({{189, 'X'}}));
        EXPECT_EQ(r.run(), -1);
        EXPECT_EQ(r.output, c.message);
        EXPECT_EQ(r.platform.tones, 1);
        EXPECT_EQ(r.platform.pauses, 1);
        EXPECT_EQ(r.dir.read("tah.dat"), "o");
    }
    TurnRun r("japanese");
    r.e.search.root_budget_override = 1000;  // a short search is enough here
    r.dir.write("tah.dat", "o");
    r.dir.write("plocha.dat", board_text({{189, 'X'}}));
    r.dir.write("timeouts.dat", "1 1000");
    EXPECT_EQ(r.run(), 0);
    EXPECT_EQ(r.e.tables.book, nullptr);
    EXPECT_EQ(r.platform.tones, 0);
}

TEST(RunErrors, MessagesToneAndTheSideFileUntouched) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* message;
    } cases[] = {
        {"no side file", {{"plocha.dat", ""}}, "error: file  tah.dat  not found!\n"},
        {"no files at all", {}, "error: file  tah.dat  not found!\n"},
        {"empty side file", {{"tah.dat", ""}, {"plocha.dat", ""}}, "error: Wrong file  tah.dat !\n"},
        {"line end first", {{"tah.dat", "\nx"}, {"plocha.dat", ""}}, "error: Wrong file  tah.dat !\n"},
        {"blank first", {{"tah.dat", " o"}, {"plocha.dat", ""}}, "error: Wrong file  tah.dat !\n"},
        {"byte order mark", {{"tah.dat", "\xEF\xBB\xBFx"}, {"plocha.dat", ""}}, "error: Wrong file  tah.dat !\n"},
        {"old move in side file", {{"tah.dat", "9,9"}, {"plocha.dat", ""}}, "error: Wrong file  tah.dat !\n"},
        {"wrong letter before a missing board", {{"tah.dat", "z"}}, "error: Wrong file  tah.dat !\n"},
        {"no board file", {{"tah.dat", "x"}, {"timeouts.dat", "10 60000"}}, "error: file  plocha.dat  not found!\n"},
        {"no board file, capitals", {{"TAH.DAT", "O"}}, "error: file  plocha.dat  not found!\n"},
    };
    for (const Case& c : cases) {
        TurnRun r;
        for (const auto& [name, content] : c.files) r.dir.write(name, content);
        const std::string listing = r.dir.listing();
        EXPECT_EQ(r.run(), -1) << c.name;
        EXPECT_EQ(r.output, c.message) << c.name;
        EXPECT_EQ(r.platform.tones, 1) << c.name;
        EXPECT_EQ(r.platform.pauses, 1) << c.name;
        EXPECT_EQ(r.dir.listing(), listing) << c.name;
        for (const auto& [name, content] : c.files) EXPECT_EQ(r.dir.read(name), content) << c.name << " " << name;
    }
}

TEST(RunErrors, AFullBoardHasNoMoveToWrite) {
    TurnRun r;
    std::string text;
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 20; ++col) text += ((row / 2 + col) % 2) ? 'O' : 'X';
        text += "\n";
    }
    r.dir.write("tah.dat", "x");
    r.dir.write("plocha.dat", text);
    EXPECT_EQ(r.run(), -1);
    EXPECT_EQ(r.output, "error: no empty cell on the board!\n");
    EXPECT_EQ(r.platform.tones, 1);
    EXPECT_EQ(r.platform.pauses, 1);
    EXPECT_EQ(r.dir.read("tah.dat"), "x");
}

// ---- the position

TEST(Position, GameRecordHoldsEachColourInCellOrder) {
    Prepared p(board_text({{45, 'X'}, {12, 'X'}, {300, 'X'}, {7, 'O'}, {399, 'O'}}), 'o');
    ASSERT_EQ(prepare_position(p.e), nullptr);
    const int16_t expected[] = {5, 12, 7, 45, 399, 300};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.e.game.game_record[i], expected[i]) << i;
    EXPECT_EQ(p.e.game.move_number, 6);
    EXPECT_EQ(p.e.pos.board[12], SIDE_X);
    EXPECT_EQ(p.e.pos.board[7], SIDE_O);
    EXPECT_EQ(p.e.pos.board[0], EMPTY);
    EXPECT_EQ(p.e.search.root_budget, 500000);
    EXPECT_EQ(p.e.search.width_base, 3);
    EXPECT_EQ(p.e.search.root_width, 32);
    EXPECT_EQ(p.e.search.depth_limit, 21);
    EXPECT_EQ(p.e.game.book_hit, 0);
}

TEST(Position, ColoursAreExchangedWhenTheLetterIsNotTheSideToMove) {
    struct Case {
        std::map<int, char> stones;
        char side;
        bool exchanged;
    } cases[] = {
        {{{0, 'X'}, {1, 'O'}}, 'o', true},   // even stone count: X to move
        {{{0, 'X'}, {1, 'O'}}, 'O', true},
        {{{0, 'X'}, {1, 'O'}}, 'x', false},
        {{{0, 'X'}, {1, 'O'}}, 'X', false},
        {{{0, 'x'}}, 'x', true},             // odd count: O to move
        {{{0, 'X'}}, 'o', false},
        {{{0, 'X'}}, 'O', false},
    };
    for (const Case& c : cases) {
        Prepared p(board_text(c.stones), c.side);
        ASSERT_EQ(prepare_position(p.e), nullptr);
        EXPECT_EQ(p.e.game.board_letters[0], c.exchanged ? 'O' : 'X') << c.side << " " << c.stones.size();
        EXPECT_EQ(p.e.pos.board[0], c.exchanged ? SIDE_O : SIDE_X);
        EXPECT_EQ(p.e.game.move_number, static_cast<int>(c.stones.size()) + 1);
    }
}

TEST(Position, AnExchangeThatLeavesMoreOStonesLeavesGapsOfCellZero) {
    // The five-stone position with the X letter: the 3 letter-X stones become O.
    Prepared p(board_text({{45, 'X'}, {12, 'X'}, {300, 'X'}, {7, 'O'}, {399, 'O'}}), 'x');
    ASSERT_EQ(prepare_position(p.e), nullptr);
    const int16_t expected[] = {5, 7, 12, 399, 45, 0, 300};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(p.e.game.game_record[i], expected[i]) << i;
}

TEST(Position, LopsidedPositionsStayInsideTheGameRecord) {
    std::map<int, char> stones;
    for (int cell = 0; cell < 300; ++cell) stones[cell] = 'X';
    Prepared p(board_text(stones), 'x');
    ASSERT_EQ(prepare_position(p.e), nullptr);
    EXPECT_EQ(p.e.game.game_record[0], 300);
    EXPECT_EQ(p.e.game.move_number, 301);
    EXPECT_EQ(p.e.game.game_record[401], 200);  // the last recorded X stone
}

// ---- the move

TEST(Move, CentreMostEmptyCell) {
    FixedPlatform platform;
    test::OwnedEngine e(&platform);
    read_board_text(*e, "");
    EXPECT_EQ(centre_most_empty(*e), 189);  // (9,9), the lowest of the four central cells
    e->game.board_letters[189] = 'X';
    EXPECT_EQ(centre_most_empty(*e), 190);
    e->game.board_letters[190] = e->game.board_letters[209] = e->game.board_letters[210] = 'O';
    EXPECT_EQ(centre_most_empty(*e), 169);  // (9,8), first of the next ring
    for (char& c : e->game.board_letters) c = 'X';
    EXPECT_EQ(centre_most_empty(*e), -1);
    e->game.board_letters[0] = '-';
    EXPECT_EQ(centre_most_empty(*e), 0);
}

TEST(Move, TheAnswerIsAlwaysAnEmptyCell) {
    const std::map<int, char> positions[] = {
        {{189, 'X'}},
        {{189, 'X'}, {190, 'O'}, {209, 'X'}, {210, 'O'}},
        {{0, 'X'}, {1, 'O'}, {2, 'X'}},
    };
    for (const auto& stones : positions) {
        Prepared p(board_text(stones), stones.size() % 2 ? 'o' : 'x');
        std::FILE* out = std::tmpfile();
        const int move = decide_move(p.e, out);
        std::fclose(out);
        ASSERT_GE(move, 0);
        ASSERT_LT(move, 400);
        EXPECT_EQ(p.e.game.board_letters[move], '-');
        // When the search's choice was no empty cell, the centre-most empty cell is played.
        const int searched = p.e.search.best_line[1];
        if (searched < 0 || searched >= 400 || p.e.game.board_letters[searched] != '-') {
            EXPECT_EQ(move, centre_most_empty(p.e));
        }
    }
}

TEST(Move, EmptyBoardPlaysARandomCentralCellFromTheSeed) {
    for (int64_t seconds : {int64_t{1}, int64_t{1700000000}, int64_t{0x1234567890}}) {
        TurnRun r;
        r.platform.seconds = seconds;
        r.dir.write("tah.dat", "x\n");
        r.dir.write("plocha.dat", empty_board_text());
        EXPECT_EQ(r.run(), 0);
        EXPECT_EQ(r.output, "");
        EXPECT_EQ(r.platform.tones, 0);
        EXPECT_EQ(r.dir.read("tah.dat"), expected_opening_move(static_cast<uint32_t>(seconds)));
        EXPECT_EQ(r.dir.listing(), "plocha.dat tah.dat ");
    }
}

TEST(Move, CapitalisedFileNamesAreReadAndTheMoveGoesBackUnderTheSameName) {
    TurnRun r;
    r.dir.write("TAH.DAT", "O");
    r.dir.write("Plocha.DAT", "");
    r.dir.write("TIMEOUTS.DAT", "10 60000");
    EXPECT_EQ(r.run(), 0);
    EXPECT_EQ(r.dir.listing(), "Plocha.DAT TAH.DAT TIMEOUTS.DAT ");
    EXPECT_EQ(r.dir.read("TAH.DAT"), expected_opening_move(1));
    EXPECT_EQ(r.e.limits.turn_time_s, 10);
    EXPECT_EQ(r.e.limits.game_time_ms, 60000);
}

TEST(Move, TimeLimitsThroughTheRun) {
    struct Case {
        const char* content;  // nullptr: no file
        int32_t turn_s, game_ms;
    } cases[] = {{nullptr, 30, 180000}, {"10 60000", 10, 60000}, {"10", 10, 180}, {"", 30, 180}};
    for (const Case& c : cases) {
        TurnRun r;
        r.dir.write("tah.dat", "x");
        r.dir.write("plocha.dat", "");
        if (c.content) r.dir.write("timeouts.dat", c.content);
        EXPECT_EQ(r.run(), 0);
        EXPECT_EQ(r.e.limits.turn_time_s, c.turn_s);
        EXPECT_EQ(r.e.limits.game_time_ms, c.game_ms);
    }
}

// ---- the real program

int run_program(const TempDir& dir, const std::string& program) {
    const std::string command = "cd '" + dir.path + "' && '" + program + "' > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

TEST(Program, AnswersAnEmptyBoardWithACentralMove) {
    TempDir dir;
    dir.write("tah.dat", "x");
    dir.write("plocha.dat", "");
    EXPECT_EQ(run_program(dir, PENTAD_BIN_DIR "/pentad"), 0);
    EXPECT_EQ(dir.read("stdout.txt"), "");
    const std::string move = dir.read("tah.dat");
    int column = -1, row = -1;
    char rest = 0;
    ASSERT_EQ(std::sscanf(move.c_str(), "%d,%d%c", &column, &row, &rest), 2) << move;
    EXPECT_GE(column, 7);
    EXPECT_LE(column, 12);
    EXPECT_GE(row, 7);
    EXPECT_LE(row, 12);
    EXPECT_EQ(move, std::to_string(column) + "," + std::to_string(row));
}

// A protocol file that is no regular file (a FIFO, a device, a directory) is taken as
// missing: the side and board files end the run with their message, the optional files
// count as absent; nothing waits for a writer or reads without end.
TEST(RunErrors, AFifoADeviceOrADirectoryEndsTheRun) {
    struct Case {
        const char* name;
        const char* kind;  // "fifo", "zero" (a link to /dev/zero) or "folder"
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"tah.dat", "fifo", -1, "error: file  tah.dat  not found!\n"},
        {"tah.dat", "folder", -1, "error: file  tah.dat  not found!\n"},
        {"plocha.dat", "fifo", -1, "error: file  plocha.dat  not found!\n"},
        {"plocha.dat", "zero", -1, "error: file  plocha.dat  not found!\n"},
        {"plocha.dat", "folder", -1, "error: file  plocha.dat  not found!\n"},
        {"timeouts.dat", "fifo", 0, ""},
        {"INFO.DAT", "zero", 0, ""},
        {"MSG.DAT", "fifo", 0, ""},
    };
    for (const Case& c : cases) {
        TurnRun r;
        const std::string where = std::string(c.name) + " as " + c.kind;
        if (std::string(c.name) != "tah.dat") r.dir.write("tah.dat", "x");
        if (std::string(c.name) != "plocha.dat") r.dir.write("plocha.dat", "");
        const std::string path = r.dir.file(c.name);
        const std::string kind = c.kind;
        if (kind == "fifo") ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << where;
        if (kind == "zero") ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0) << where;
        if (kind == "folder") ASSERT_EQ(::mkdir(path.c_str(), 0755), 0) << where;
        EXPECT_EQ(r.run(), c.status) << where;
        EXPECT_EQ(r.output, c.message) << where;
        if (c.status != 0) {
            EXPECT_EQ(r.platform.tones, 1) << where;
            if (std::string(c.name) != "tah.dat") EXPECT_EQ(r.dir.read("tah.dat"), "x") << where;
        } else {
            EXPECT_EQ(r.e.limits.turn_time_s, 30) << where;
            EXPECT_EQ(r.e.limits.game_time_ms, 180000) << where;
            EXPECT_NE(r.dir.read("tah.dat"), "x") << where;  // the move
        }
    }
}

// The real program does not hang on a FIFO either.
TEST(Program, AFifoAsTheBoardFileEndsTheRun) {
    TempDir dir;
    dir.write("tah.dat", "x");
    ASSERT_EQ(::mkfifo(dir.file("plocha.dat").c_str(), 0644), 0);
    EXPECT_EQ(run_program(dir, PENTAD_BIN_DIR "/pentad"), 255);
    EXPECT_EQ(dir.read("stdout.txt"), "error: file  plocha.dat  not found!\n");
    EXPECT_EQ(dir.read("tah.dat"), "x");
}

// -h, --help and --version answer on standard output and touch no file, for the three
// programs a manager starts alike; without them the program plays (managers pass no
// arguments). Each names itself: the usage line, and the first line of what it is.
TEST(Program, HelpAndVersionAnswerWithoutTouchingAFile) {
    for (const char* program : {"pentad", "pbrain-pentad", "pbrain-pentad-strong"}) {
        const std::string usage =
            std::string("usage: ") + program + " [-h | --help | --version]\n" + program + ": Pentad's ";
        const std::string version_text = std::string(program) + " " + version() + "\n";
        for (const char* option : {"--help", "-h", "--version"}) {
            const bool help = std::string(option) != "--version";
            TempDir dir;
            dir.write("tah.dat", "x");
            dir.write("plocha.dat", "");
            const std::string command = std::string(PENTAD_BIN_DIR "/") + program + "' '" + option;
            EXPECT_EQ(run_program(dir, command), 0) << program << " " << option;
            const std::string out = dir.read("stdout.txt");
            if (help) EXPECT_EQ(out.rfind(usage, 0), 0u) << program << " " << option << ": " << out;
            else EXPECT_EQ(out, version_text);
            EXPECT_EQ(dir.read("stderr.txt"), "") << program << " " << option;  // no tone
            EXPECT_EQ(dir.read("tah.dat"), "x") << program << " " << option;
        }
    }
}

TEST(Program, AMissingSideFileExitsWithMinusOne) {
    TempDir dir;
    dir.write("plocha.dat", "");
    EXPECT_EQ(run_program(dir, PENTAD_BIN_DIR "/pentad"), 255);  // -1 as an exit status
    EXPECT_EQ(dir.read("stdout.txt"), "error: file  tah.dat  not found!\n");
    EXPECT_FALSE(dir.exists("tah.dat"));
}

}  // namespace
}  // namespace pentad
