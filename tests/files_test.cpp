// The protocol files: side letter, board parsing, time limits, INFO.DAT, the lookup of
// file names ignoring case, and the atomic move file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/engine.h"
#include "driver/files.h"
#include "tests/support.h"
#include "tests/temp_dir.h"

namespace pentad {
namespace {

using test::TempDir;

// The path of one protocol file, found as a run finds its files.
std::string protocol_file(const std::string& dir, const char* name) {
    std::string path;
    find_protocol_files(dir, &name, 1, &path);
    return path;
}

struct Fresh {
    FixedPlatform platform;
    test::OwnedEngine engine{&platform};
    Engine& e = engine.e;
};

std::string row_of(const Engine& e, int row) { return std::string(e.game.board_letters + 20 * row, 20); }

std::string rows(int n, const std::string& line, const std::string& end = "\n") {
    std::string text;
    for (int i = 0; i < n; ++i) text += line + end;
    return text;
}

const std::string EMPTY_ROW(20, '-');

// ---- board parsing

TEST(BoardFile, TwentyLinesOfTwentyCharacters) {
    Fresh f;
    std::string text = rows(20, std::string(20, '-'));
    text[0] = 'X';            // cell 0
    text[21 * 2 + 5] = 'O';   // row 2, column 5
    text[21 * 19 + 19] = 'x'; // cell 399
    read_board_text(f.e, text);
    EXPECT_EQ(f.e.game.board_letters[0], 'X');
    EXPECT_EQ(f.e.game.board_letters[45], 'O');
    EXPECT_EQ(f.e.game.board_letters[399], 'X');
    int stones = 0;
    for (char c : f.e.game.board_letters) stones += c != '-';
    EXPECT_EQ(stones, 3);
}

TEST(BoardFile, OnlyXAndOInEitherCaseAreStones) {
    Fresh f;
    read_board_text(f.e, "xXoO.-_0Z#\x01\x80\xff" + std::string("\n"));
    EXPECT_EQ(row_of(f.e, 0), "XXOO----------------");
    for (int r = 1; r < 20; ++r) EXPECT_EQ(row_of(f.e, r), EMPTY_ROW);
}

TEST(BoardFile, LowercaseAndDotsReadAsUppercaseAndDashes) {
    Fresh upper, lower;
    std::string row = "--X-O---------------";
    std::string row_lower = "..x.o...............";
    read_board_text(upper.e, rows(20, row));
    read_board_text(lower.e, rows(20, row_lower));
    EXPECT_EQ(std::string(upper.e.game.board_letters, 400), std::string(lower.e.game.board_letters, 400));
}

TEST(BoardFile, OnlyTheFirstTwentyCharactersOfALineCount) {
    Fresh f;
    read_board_text(f.e, rows(20, std::string(20, '-') + "XXOOX"));
    for (int r = 0; r < 20; ++r) EXPECT_EQ(row_of(f.e, r), EMPTY_ROW) << r;
}

TEST(BoardFile, NineteenLinesLeaveTheLastRowEmpty) {
    Fresh f;
    read_board_text(f.e, rows(19, "X-------------------"));
    for (int r = 0; r < 19; ++r) EXPECT_EQ(row_of(f.e, r), "X-------------------");
    EXPECT_EQ(row_of(f.e, 19), EMPTY_ROW);
}

TEST(BoardFile, ABlankInsideALineStartsTheNextRow) {
    Fresh f;
    std::string text = "XX------ O-----------\n";  // two tokens: rows 0 and 1
    for (int line = 1; line < 20; ++line) {
        std::string row(20, '-');
        row[line] = 'X';
        text += row + "\n";
    }
    read_board_text(f.e, text);
    EXPECT_EQ(row_of(f.e, 0), "XX------------------");
    EXPECT_EQ(row_of(f.e, 1), "O-------------------");
    // file line 1..18 becomes row 2..19; the last file line is not read
    for (int line = 1; line < 19; ++line) {
        std::string row(20, '-');
        row[line] = 'X';
        EXPECT_EQ(row_of(f.e, line + 1), row) << line;
    }
}

TEST(BoardFile, TokensAreSeparatedByAnyWhiteSpace) {
    Fresh lf, crlf, mixed;
    const std::string row = "-X-O----------------";
    read_board_text(lf.e, rows(20, row));
    read_board_text(crlf.e, rows(20, row, "\r\n"));
    read_board_text(mixed.e, "  \t\v\f" + rows(20, row, " \t\r\n\n"));
    EXPECT_EQ(std::string(lf.e.game.board_letters, 400), std::string(crlf.e.game.board_letters, 400));
    EXPECT_EQ(std::string(lf.e.game.board_letters, 400), std::string(mixed.e.game.board_letters, 400));
    EXPECT_EQ(row_of(lf.e, 7), row);
}

TEST(BoardFile, TokenCounts) {
    struct Case {
        int tokens;
        int stone_rows;
    } cases[] = {{0, 0}, {1, 1}, {20, 20}, {30, 20}};
    for (const Case& c : cases) {
        Fresh f;
        read_board_text(f.e, rows(c.tokens, "O"));
        int stone_rows = 0;
        for (int r = 0; r < 20; ++r) stone_rows += row_of(f.e, r) == "O" + std::string(19, '-');
        EXPECT_EQ(stone_rows, c.stone_rows) << c.tokens << " tokens";
    }
}

TEST(BoardFile, EveryCellIsFilledEvenAfterAnEarlierBoard) {
    Fresh f;
    read_board_text(f.e, rows(20, std::string(20, 'X')));
    read_board_text(f.e, "");
    for (int r = 0; r < 20; ++r) EXPECT_EQ(row_of(f.e, r), EMPTY_ROW);
}

TEST(BoardFile, HugeTokensAndBinaryBytesAreConsumedSafely) {
    Fresh f;
    std::string text = std::string(10000, 'X') + "\n";   // row 0: first 20 count
    text += std::string("O\0O\0O", 5) + "\n";          // NULs are ordinary characters
    for (int i = 0; i < 2000; ++i) text += static_cast<char>(i * 37 % 256 == 32 ? 1 : i * 37 % 256);
    text += "\nX\n";
    read_board_text(f.e, text);
    EXPECT_EQ(row_of(f.e, 0), std::string(20, 'X'));
    EXPECT_EQ(row_of(f.e, 1), "O-O-O---------------");
    for (char c : f.e.game.board_letters) EXPECT_TRUE(c == 'X' || c == 'O' || c == '-');
}

TEST(BoardFile, ReadFromAFileIncludingNulBytes) {
    TempDir dir;
    Fresh f;
    dir.write("plocha.dat", std::string(10000, 'o') + "\n" + std::string("\0X\0", 3) + "\r\n");
    ASSERT_EQ(read_board(f.e, dir.file("plocha.dat")), FileRead::ok);
    EXPECT_EQ(row_of(f.e, 0), std::string(20, 'O'));
    EXPECT_EQ(row_of(f.e, 1), "-X------------------");
    EXPECT_EQ(read_board(f.e, dir.file("missing.dat")), FileRead::not_found);
    EXPECT_EQ(read_board(f.e, ""), FileRead::not_found);
    EXPECT_EQ(read_board(f.e, dir.path), FileRead::not_found);  // a directory is no board file
}

// A huge board file is read only as far as anything can count: the first token up to
// the bound, the last row up to its twentieth character.
TEST(BoardFile, AHugeFileIsReadUpToABound) {
    TempDir dir;
    Fresh f;
    // Past the bound the file has ended: row 0 keeps its first twenty, nothing else counts.
    dir.write("long.dat", std::string(MAX_FILE_BYTES + 10, 'x') + "\nO\n");
    ASSERT_EQ(read_board(f.e, dir.file("long.dat")), FileRead::ok);
    EXPECT_EQ(row_of(f.e, 0), std::string(20, 'X'));
    EXPECT_EQ(row_of(f.e, 1), EMPTY_ROW);
    // Just inside it everything is read.
    dir.write("inside.dat", std::string(MAX_FILE_BYTES - 3, 'x') + "\nO");
    ASSERT_EQ(read_board(f.e, dir.file("inside.dat")), FileRead::ok);
    EXPECT_EQ(row_of(f.e, 1), "O-------------------");

    // The last row ends at its twentieth character; the text read from memory alike.
    read_board_text(f.e, rows(19, "-") + std::string(25, 'o'));
    EXPECT_EQ(row_of(f.e, 19), std::string(20, 'O'));
    read_board_text(f.e, std::string(MAX_FILE_BYTES + 10, 'x') + "\nO\n");
    EXPECT_EQ(row_of(f.e, 1), EMPTY_ROW);
}

// Only regular files are read: a FIFO (whose open would wait for a writer for ever), a
// device (a link to /dev/zero never ends) or a directory is taken as a missing file, at
// once, by every reader.
TEST(ProtocolFiles, AnythingButARegularFileCountsAsMissing) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.file("zero").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/null", dir.file("null").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
    for (const char* name : {"fifo", "zero", "null", "folder"}) {
        Fresh f;
        const std::string path = dir.file(name);
        EXPECT_EQ(read_side_letter(f.e, path), FileRead::not_found) << name;
        EXPECT_EQ(read_board(f.e, path), FileRead::not_found) << name;
        read_time_limits(f.e, path);
        EXPECT_EQ(f.e.limits.turn_time_s, 30) << name;
        EXPECT_EQ(f.e.limits.game_time_ms, 180000) << name;  // the defaults of an absent file
        read_info_file(f.e, path);
        EXPECT_EQ(f.e.limits.info_timeout_turn_ms, 0) << name;
        EXPECT_FALSE(write_message(path, "score 0")) << name;  // no wait for a reader either
    }
}

// ---- side letter

TEST(SideFile, OnlyTheVeryFirstCharacterCounts) {
    struct Case {
        std::string content;
        FileRead result;
    } cases[] = {
        {"x", FileRead::ok},          {"X", FileRead::ok},           {"o", FileRead::ok},
        {"O\r\n", FileRead::ok},      {"xyz", FileRead::ok},         {"8,9", FileRead::wrong_content},
        {"", FileRead::wrong_content}, {"\nx", FileRead::wrong_content}, {" x", FileRead::wrong_content},
        {"\xEF\xBB\xBFx", FileRead::wrong_content}, {std::string("\0x", 2), FileRead::wrong_content},
        {"a", FileRead::wrong_content},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Fresh f;
        dir.write("tah.dat", c.content);
        EXPECT_EQ(read_side_letter(f.e, dir.file("tah.dat")), c.result) << '"' << c.content << '"';
        if (c.result == FileRead::ok) {
            EXPECT_EQ(f.e.game.side_letter, c.content[0]);
        }
    }
    Fresh f;
    EXPECT_EQ(read_side_letter(f.e, "/nonexistent/tah.dat"), FileRead::not_found);
}

// ---- time limits

TEST(TimeFile, ValuesAndFallbacks) {
    struct Case {
        std::string content;
        int32_t turn_s, game_ms;
    } cases[] = {
        {"10 60000", 10, 60000},
        {"10\n60000\n", 10, 60000},
        {"\r\n 10\r\n60000\r\n", 10, 60000},
        {"10", 10, 180},  // 180, not 180000
        {"", 30, 180},
        {"abc 60000", 30, 180},
        {"10 abc", 10, 180},
        {"10,60000", 10, 180},
        {"-5 -7", -5, -7},
        {"+7 +9", 7, 9},
        {"-2147483648 2147483647", INT32_MIN, INT32_MAX},
        // beyond 32 bits: unreadable, the initial value stays; the next number is read
        {"2147483648 60000", 30, 60000},
        {"99999999999999999999999 5", 30, 5},
        {"10 -2147483649", 10, 180},
        {std::string("10\0 20", 6), 10, 180},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Fresh f;
        dir.write("timeouts.dat", c.content);
        read_time_limits(f.e, dir.file("timeouts.dat"));
        EXPECT_EQ(f.e.limits.turn_time_s, c.turn_s) << '"' << c.content << '"';
        EXPECT_EQ(f.e.limits.game_time_ms, c.game_ms) << '"' << c.content << '"';
    }
}

TEST(TimeFile, AbsentFileGivesTheDefaults) {
    Fresh f;
    read_time_limits(f.e, "");
    EXPECT_EQ(f.e.limits.turn_time_s, 30);
    EXPECT_EQ(f.e.limits.game_time_ms, 180000);
    f.e.limits.turn_time_s = 1;
    read_time_limits(f.e, "/nonexistent/timeouts.dat");
    EXPECT_EQ(f.e.limits.turn_time_s, 30);
    EXPECT_EQ(f.e.limits.game_time_ms, 180000);
}

// ---- INFO.DAT

TEST(InfoFile, APositiveTimeoutTurnSetsTheCap) {
    struct Case {
        std::string content;
        int32_t ms;
    } cases[] = {
        {"timeout_turn 5000\n", 5000},
        {"max_memory 83886080\r\ntimeout_turn 2500\r\ntime_left 100000\r\n", 2500},
        {"  timeout_turn\t1200", 1200},
        {"timeout_turn 0\n", 0},
        {"timeout_turn -5\n", 0},
        {"timeout_turn\n5000\n", 0},
        {"timeout_turn 99999999999\n", 0},
        {"timeout_turns 5000\n", 0},
        {"timeout_match 5000\n", 0},
        {std::string(100000, 'k') + " 1\ntimeout_turn 700\n", 700},
        {"", 0},
        // A UTF-8 byte order mark at the start of the file is skipped, nowhere else.
        {"\xEF\xBB\xBFtimeout_turn 100\n", 100},
        {"\xEF\xBB\xBF\r\ntimeout_turn 100\r\n", 100},
        {"\xEF\xBB\xBFtime_left 5\ntimeout_turn 100\n", 100},
        {" \xEF\xBB\xBFtimeout_turn 100\n", 0},
        {"x\n\xEF\xBB\xBFtimeout_turn 100\n", 0},
        {"\xEF\xBBtimeout_turn 100\n", 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("info.dat", c.content);
        Fresh f;
        read_info_file(f.e, dir.file("info.dat"));
        EXPECT_EQ(f.e.limits.info_timeout_turn_ms, c.ms) << '"' << c.content.substr(0, 60) << '"';
    }
    Fresh f;
    read_info_file(f.e, "/nonexistent/info.dat");
    EXPECT_EQ(f.e.limits.info_timeout_turn_ms, 0);
}

// The time file and INFO.DAT end at the bound as well.
TEST(InfoFile, HugeFilesAreReadUpToABound) {
    TempDir dir;
    Fresh f;
    dir.write("info.dat", std::string(MAX_FILE_BYTES, ' ') + "timeout_turn 700\n");
    read_info_file(f.e, dir.file("info.dat"));
    EXPECT_EQ(f.e.limits.info_timeout_turn_ms, 0);  // beyond the bound: not read
    dir.write("info.dat", std::string(MAX_FILE_BYTES - 20, ' ') + "timeout_turn 700\n");
    read_info_file(f.e, dir.file("info.dat"));
    EXPECT_EQ(f.e.limits.info_timeout_turn_ms, 700);
}

// ---- names and the move file

TEST(FileNames, ExactLowercaseNameFirstThenAnyCase) {
    TempDir dir;
    EXPECT_EQ(protocol_file(dir.path, "tah.dat"), "");
    dir.write("TAH.DAT", "x");
    EXPECT_EQ(protocol_file(dir.path, "tah.dat"), dir.file("TAH.DAT"));
    dir.write("Plocha.Dat", "");
    EXPECT_EQ(protocol_file(dir.path, "plocha.dat"), dir.file("Plocha.Dat"));
    dir.write("tah.dat", "o");
    EXPECT_EQ(protocol_file(dir.path, "tah.dat"), dir.file("tah.dat"));
    EXPECT_EQ(protocol_file(dir.path, "timeouts.dat"), "");
    dir.write("tah.dat.bak", "");
    EXPECT_EQ(protocol_file(dir.path, "info.dat"), "");
}

// All names in one call find what each name's own call finds: exact names, other
// spellings and absent names mixed.
TEST(FileNames, SeveralNamesAtOnceAsOneByOne) {
    TempDir dir;
    dir.write("tah.dat", "x");
    dir.write("PLOCHA.DAT", "");
    dir.write("Msg.Dat", "");
    dir.write("info.dat.bak", "");
    const char* const names[] = {"tah.dat", "plocha.dat", "timeouts.dat", "info.dat", "msg.dat"};
    std::string paths[5];
    find_protocol_files(dir.path, names, 5, paths);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(paths[i], protocol_file(dir.path, names[i])) << names[i];
    EXPECT_EQ(paths[1], dir.file("PLOCHA.DAT"));
    EXPECT_EQ(paths[2], "");
    EXPECT_EQ(paths[4], dir.file("Msg.Dat"));
}

TEST(MoveFile, ColumnCommaRowWithNothingElse) {
    struct Case {
        int cell;
        const char* text;
    } cases[] = {{0, "0,0"}, {399, "19,19"}, {57, "17,2"}, {19, "19,0"}, {380, "0,19"}};
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("tah.dat", "x and an old longer content\n");
        ASSERT_TRUE(write_move(dir.file("tah.dat"), c.cell));
        EXPECT_EQ(dir.read("tah.dat"), c.text);
        EXPECT_EQ(dir.listing(), "tah.dat ");  // no temporary file left behind
    }
}

TEST(MoveFile, KeepsTheNameAndPermissionsOfTheFileItReplaces) {
    TempDir dir;
    dir.write("TAH.DAT", "o");
    ::chmod(dir.file("TAH.DAT").c_str(), 0640);
    ASSERT_TRUE(write_move(dir.file("TAH.DAT"), 210));
    EXPECT_EQ(dir.read("TAH.DAT"), "10,10");
    EXPECT_EQ(dir.listing(), "TAH.DAT ");
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("TAH.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(MoveFile, AnUnwritableDirectoryFailsWithoutLeftovers) {
    EXPECT_FALSE(write_move("/nonexistent-dir/tah.dat", 0));
}

// The move replaces the side file in one step: a reader that opened the file before the
// write still sees the whole old content, and the name then holds the whole move. An
// in-place rewrite would show the reader a truncated or new file instead.
TEST(MoveFile, ReplacesTheSideFileInOneStep) {
    TempDir dir;
    dir.write("tah.dat", "x");
    std::FILE* reader = std::fopen(dir.file("tah.dat").c_str(), "rb");
    ASSERT_NE(reader, nullptr);
    struct stat before {};
    ASSERT_EQ(::stat(dir.file("tah.dat").c_str(), &before), 0);
    ASSERT_TRUE(write_move(dir.file("tah.dat"), 57));
    char old_content[8] = {};
    EXPECT_EQ(std::fread(old_content, 1, sizeof old_content, reader), 1u);
    EXPECT_STREQ(old_content, "x");
    std::fclose(reader);
    struct stat after {};
    ASSERT_EQ(::stat(dir.file("tah.dat").c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);  // a new file took the name
    EXPECT_EQ(dir.read("tah.dat"), "17,2");
}

}  // namespace
}  // namespace pentad
