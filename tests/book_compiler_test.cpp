// The opening book compiler: the record encoding and order, every rejection with
// its line number, the size limit, the shipped book source, and the program's exit
// status on a bad source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "common/resources.h"
#include "resources/book_compiler.h"

namespace {

using namespace pentad;
using book_source::compile;

// A record is a length byte, the stones alternating X and O, and the answer. The length counts
// stones plus answer, so two stones give 3. A cell is one byte with row + 1 in the high half and
// column + 1 in the low: 8,6 becomes 0x79. A 255 in place of a length ends the book.
TEST(BookCompiler, EncodesRecordsInCanonicalOrderSortedByLength) {
    const std::string source =
        "# a comment line\n"
        "\n"
        "X 9,9 5,6 O 6,6 4,8 -> 3,3   # trailing comment\n"
        "X 7,7 O 6,6 -> 8,6\n"
        "   X 7,7 O 7,6 -> 8,6\n";
    const auto r = compile(source);
    ASSERT_TRUE(r.errors.empty()) << r.errors[0].reason;
    ASSERT_EQ(r.entries.size(), 3u);
    // The entries keep the order of the source, so the four-stone line is first here although its
    // record is last in the bytes.
    EXPECT_EQ(r.entries[0].line, 3);
    const std::vector<uint8_t> expected = {
        3, 0x88, 0x77, 0x79,  // the two-stone records in source order
        3, 0x88, 0x78, 0x79,
        // X (5,6) before (9,9), O (6,6) before (4,8): row-major within a colour
        5, 0x76, 0x77, 0xaa, 0x95, 0x44,
        255,
    };
    EXPECT_EQ(r.bytes, expected);
}

// A book without records still holds its end byte, which tells it from the empty vector of a
// failed compile.
TEST(BookCompiler, EmptySourceIsTheEmptyBook) {
    const auto r = compile("# nothing yet\n\n");
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.bytes, std::vector<uint8_t>{255});
}

TEST(BookCompiler, RejectsBadLinesWithTheirNumbers) {
    struct Case {
        const char* bad_line;
        const char* reason;  // a part of the message
    };
    const Case cases[] = {
        {"X 15,7 O 6,6 -> 8,6", "outside the window"},
        {"X 7,7 O 6,-1 -> 8,6", "bad O stone"},
        {"X 7,7 O 6,6 -> 8,15", "outside the window"},
        {"X 7,7 7,7 O 6,6 5,5 -> 8,6", "7,7 given twice"},
        {"X 7,7 O 7,7 -> 8,6", "7,7 given twice"},
        {"X 7,7 O 6,6 -> 6,6", "on a stone"},
        {"X 7,7 8,8 O 6,6 -> 9,9", "as many X as O"},
        {"X 7,7 O 6,6 5,5 -> 9,9", "as many X as O"},
        {"X O -> 7,7", "no stones"},
        {"X 1,1 O 0,0 -> 2,2", "given twice (the same as line 3)"},     // a shift of line 3
        {"X 3,10 O 2,11 -> 2,2", "given twice (the same as line 3)"},   // a quarter turn
        {"X 3,10 O 4,11 -> 2,2", "given twice (the same as line 3)"},   // a half turn
        {"X 3,10 O 4,9 -> 2,2", "given twice (the same as line 3)"},    // a mirror
        {"X 7,9 O 7,8 -> 2,2", "given twice (the same as line 4)"},     // a shift of line 4
        {"X 8,3 O 7,3 -> 2,2", "given twice (the same as line 4)"},     // a turn of line 4
        {"X 7,7 O 6,6 8,6", "missing \"->\""},
        {"X 7,7 O 6,6 ->", "missing the answer"},
        {"X 7,7 O 6,6 -> 8,6 9,9", "after the answer"},
        {"X 7,7 -> 8,6", "missing \"O\""},
        {"O 6,6 X 7,7 -> 8,6", "starts with \"X\""},
        {"X 7;7 O 6,6 -> 8,6", "bad X stone"},
    };
    for (const Case& c : cases) {
        const std::string source = std::string("# book\n\nX 7,7 O 6,6 -> 8,6\nX 7,7 O 7,6 -> 8,6\n") +
                                   c.bad_line + "\nX 7,7 O 5,5 -> 8,8\n";
        const auto r = compile(source);
        ASSERT_EQ(r.errors.size(), 1u) << c.bad_line;
        EXPECT_EQ(r.errors[0].line, 5) << c.bad_line;
        EXPECT_NE(r.errors[0].reason.find(c.reason), std::string::npos)
            << c.bad_line << ": " << r.errors[0].reason;
        // One bad line withholds the whole book, not just its own record.
        EXPECT_TRUE(r.bytes.empty());
    }
}

TEST(BookCompiler, ReportsEveryBadLine) {
    const auto r = compile("X 7,7 O 6,6 -> 8,6\nX 20,1 O 1,1 -> 2,2\nX 7,7 O 6,6 -> 1,1\n");
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0].line, 2);
    EXPECT_EQ(r.errors[1].line, 3);
}

// The eight values of t are the four turns with and without a mirror, each also shifted by one
// column. Their keys go into a set, so a size of 1 means that they are equal.
TEST(BookCompiler, DuplicateKeyIgnoresOrientationAndPlace) {
    using book_source::canonical_key;
    const std::vector<book_source::Point> x = {{7, 7}, {8, 9}}, o = {{6, 6}, {9, 7}};
    std::set<std::vector<int>> keys;
    for (int t = 0; t < 8; ++t) {
        auto map = [t](book_source::Point p) {
            int a = p.first, b = p.second;
            if (t >= 4) b = 14 - b;
            // A quarter turn of the 15 by 15 window: (8, 9) goes to (9, 6). make_pair copies both
            // new values before the assignment, which matters because each coordinate is computed
            // from the other's old value.
            for (int r = 0; r < t % 4; ++r) std::tie(a, b) = std::make_pair(b, 14 - a);
            return book_source::Point{a + 1, b};  // and shifted
        };
        std::vector<book_source::Point> tx, to;
        for (auto p : x) tx.push_back(map(p));
        for (auto p : o) to.push_back(map(p));
        keys.insert(canonical_key(tx, to));
    }
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_NE(canonical_key(x, o), canonical_key(o, x)) << "the colours count";
}

// Distinct positions of 50 stones, 52 bytes a record: 1261 of them pass the limit.
std::string big_source(int records) {
    // With the fixed seed, the 1261 records begin with the same 1260 that fit, so the last record
    // alone decides the outcome.
    std::mt19937 rng(7);
    std::ostringstream s;
    for (int k = 0; k < records; ++k) {
        std::vector<int> cells(225);
        for (int i = 0; i < 225; ++i) cells[i] = i;
        // A partial shuffle: step i swaps in a cell from places i to 224, so the first 51 are
        // distinct. X takes 25, O takes 25 and the answer takes the last, which therefore can't
        // fall on a stone.
        for (int i = 0; i < 51; ++i) std::swap(cells[i], cells[i + rng() % (225 - i)]);
        s << "X";
        for (int i = 0; i < 25; ++i) s << " " << cells[i] % 15 << "," << cells[i] / 15;
        s << " O";
        for (int i = 25; i < 50; ++i) s << " " << cells[i] % 15 << "," << cells[i] / 15;
        s << " -> " << cells[50] % 15 << "," << cells[50] / 15 << "\n";
    }
    return s.str();
}

// 1260 records take 1260 * 52 + 1 = 65521 bytes; one more makes 65573.
TEST(BookCompiler, BookOfMoreThan65535BytesIsRejected) {
    const auto fits = compile(big_source(1260));
    ASSERT_TRUE(fits.errors.empty());
    EXPECT_EQ(fits.bytes.size(), 1260u * 52 + 1);

    const auto too_big = compile(big_source(1261));
    ASSERT_EQ(too_big.errors.size(), 1u);
    // The limit concerns the book as a whole, so the error carries 0 instead of a source line.
    EXPECT_EQ(too_big.errors[0].line, 0);
    EXPECT_NE(too_big.errors[0].reason.find("65535"), std::string::npos);
    EXPECT_TRUE(too_big.bytes.empty());
}

// Binary mode keeps the bytes unchanged, as the comparison with compiled output needs. A file that
// can't be opened reads as an empty string, not as an error.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BookCompiler, ShippedSourceIsTheEmbeddedBook) {
    const auto r = compile(read_file(PENTAD_SOURCE_DIR "/resources/book.txt"));
    ASSERT_TRUE(r.errors.empty()) << r.errors[0].line << ": " << r.errors[0].reason;
    // Adding or removing a position in the source means changing this number too. It also catches
    // an unreadable source, which would compile to the empty book without errors.
    EXPECT_EQ(r.entries.size(), 4266u);
    EXPECT_LE(r.bytes.size(), 65535u);
    // Its first two lines are the book's two first records.
    ASSERT_GE(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].x, (std::vector<book_source::Point>{{7, 7}}));
    EXPECT_EQ(r.entries[0].o, (std::vector<book_source::Point>{{6, 6}}));
    EXPECT_EQ(r.entries[0].answer, (book_source::Point{8, 6}));
    EXPECT_EQ(r.entries[1].o, (std::vector<book_source::Point>{{7, 6}}));

    const Resource* japanese = find_resource("japanese");
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(japanese->data, japanese->data + japanese->size), r.bytes);
}

// The build runs the compiler program: a bad source fails it with the line named
// and leaves no book behind.
TEST(BookCompiler, ProgramFailsOnABadSource) {
    // The process id keeps test programs that run at the same time out of each other's files.
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("pentad-book-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    const std::string src = dir + "/book.txt", out = dir + "/japanese", err = dir + "/err";
    // The old output is planted so that the check below can show that a failed run removes it.
    // These temporary streams close at the end of their statements, so both files are complete
    // before the program starts.
    std::ofstream(out) << "stale";
    std::ofstream(src) << "# book\nX 7,7 O 6,6 -> 8,6\nX 7,7 O 6,6 -> 9,9\n";
    const std::string command = std::string("\"") + PENTAD_BIN_DIR "/book_compiler\" \"" + src + "\" \"" + out +
                                "\" 2> \"" + err + "\"";
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    EXPECT_NE(read_file(err).find("book.txt:3: position given twice"), std::string::npos) << read_file(err);
    EXPECT_FALSE(std::filesystem::exists(out));

    // Reopening truncates the source. The unchanged command now succeeds, so the earlier failure
    // came from the source and not from the paths.
    std::ofstream(src) << "X 7,7 O 6,6 -> 8,6\n";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // A plain literal is enough because no byte of a record is 0: the length here is 3, and both
    // halves of a cell byte start at 1.
    EXPECT_EQ(read_file(out), std::string("\x03\x88\x77\x79\xff"));
    // The overload with an error code doesn't throw when a removal fails, so leftover files don't
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
