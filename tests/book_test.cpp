// The opening book: the eight symmetries, the lookup in the shipped book under
// symmetries and shifts of the window, hand-made damaged books, and the book move
// of the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include "book/book.h"
#include "common/engine.h"
#include "common/resources.h"
#include "driver/run.h"
#include "resources/book_compiler.h"
#include "tests/support.h"
#include "tests/temp_dir.h"

namespace {

using namespace pentad;
using Cells = std::vector<std::pair<int, int>>;

int cell_at(int x, int y) { return 20 * y + x; }

// An engine on a copy of the tables of its own, so that a test may give it a book.
struct BookEngine {
    FixedPlatform platform;
    std::unique_ptr<Tables> tables = std::make_unique<Tables>(test::test_tables());
    GenMemoPtr memo = make_gen_memo();
    std::unique_ptr<Engine> engine = make_engine(*tables, *memo, &platform);
    Engine& e = *engine;
    std::vector<uint8_t> bytes_;

    // The game record as the driver builds it: each colour in increasing cell order.
    void game(std::vector<int> xs, std::vector<int> os) {
        std::sort(xs.begin(), xs.end());
        std::sort(os.begin(), os.end());
        e.game.game_record[0] = static_cast<int16_t>(xs.size() + os.size());
        for (std::size_t i = 0; i < xs.size(); ++i) e.game.game_record[1 + 2 * i] = static_cast<int16_t>(xs[i]);
        for (std::size_t i = 0; i < os.size(); ++i) e.game.game_record[2 + 2 * i] = static_cast<int16_t>(os[i]);
    }
    void game(const Cells& xs, const Cells& os) {
        std::vector<int> x, o;
        for (auto [a, b] : xs) x.push_back(cell_at(a, b));
        for (auto [a, b] : os) o.push_back(cell_at(a, b));
        game(x, o);
    }
    // A hand-made book: size bytes of `bytes` count, the rest lies behind the end.
    void book(const std::vector<uint8_t>& bytes, std::size_t size) {
        bytes_ = bytes;
        tables->book = bytes_.data();
        tables->book_size = static_cast<uint16_t>(size);
    }
};

TEST(Symmetry, TransformsFollowTheirFormulas) {
    const int x = 3, y = 5;
    const std::array<std::pair<int, int>, 8> expected = {{
        {x, y}, {y, 19 - x}, {19 - x, 19 - y}, {19 - y, x},
        {x, 19 - y}, {19 - y, 19 - x}, {19 - x, y}, {y, x},
    }};
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(transform_cell(cell_at(x, y), t), cell_at(expected[t].first, expected[t].second)) << "T" << t;
    EXPECT_EQ(rotate_cell(cell_at(x, y)), cell_at(y, 19 - x));
    EXPECT_EQ(flip_cell(cell_at(x, y)), cell_at(x, 19 - y));
}

TEST(Symmetry, EveryTransformAndItsInverseGiveTheIdentity) {
    for (int t = 0; t < 8; ++t)
        for (int c = 0; c < CELLS; ++c) {
            const int image = transform_cell(c, t);
            ASSERT_GE(image, 0);
            ASSERT_LT(image, CELLS);
            ASSERT_EQ(transform_cell(image, -t), c) << "t " << t << " cell " << c;
            ASSERT_EQ(transform_cell(transform_cell(c, -t), t), c) << "t " << t << " cell " << c;
        }
}

TEST(Symmetry, OtherTransformNumbersGiveNoCell) {
    for (int t : {8, -8, 100, -100}) EXPECT_EQ(transform_cell(cell_at(9, 9), t), -1) << t;
}

TEST(BookLookup, LoadsTheEmbeddedBook) {
    BookEngine b;
    const Resource* r = find_resource("japanese");
    ASSERT_NE(r, nullptr);
    ASSERT_NE(b.e.tables.book, nullptr);
    ASSERT_EQ(b.e.tables.book_size, r->size);
    EXPECT_TRUE(std::equal(r->data, r->data + r->size, b.e.tables.book));
    // The two first records, and the end byte last.
    const std::vector<uint8_t> head = {3, 0x88, 0x77, 0x79, 3, 0x88, 0x78, 0x79};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), b.e.tables.book));
    EXPECT_EQ(b.e.tables.book[b.e.tables.book_size - 1], 255);
}

TEST(BookLookup, AnswersOfTheShippedBook) {
    struct Case {
        Cells x, o;
        std::pair<int, int> answer;  // (-1, -1): no answer
    };
    const Case cases[] = {
        {{{9, 9}}, {{8, 8}}, {10, 8}},   // first record, window at (2, 2)
        {{{9, 9}}, {{10, 10}}, {8, 10}}, // first record under the half turn
        {{{2, 2}}, {{3, 3}}, {-1, -1}},  // no window of a short record fits in the corner
        {{{9, 9}}, {{9, 8}}, {10, 8}},   // second record
    };
    BookEngine b;
    for (const Case& c : cases) {
        b.game(c.x, c.o);
        const int want = c.answer.first < 0 ? -1 : cell_at(c.answer.first, c.answer.second);
        EXPECT_EQ(book_lookup(b.e), want) << "X " << c.x[0].first << "," << c.x[0].second;
    }
}

TEST(BookLookup, StoneCountsOutsideTheBook) {
    BookEngine b;
    b.game(Cells{{9, 9}}, Cells{});
    EXPECT_EQ(book_lookup(b.e), -1) << "one stone";

    // Odd counts (O to move): a book position with one more X stone.
    b.game(Cells{{9, 9}, {12, 12}}, Cells{{8, 8}});
    EXPECT_EQ(book_lookup(b.e), -1) << "three stones";
}

// A hand-made book with one record of a position of the given X and O counts,
// window at the board's corner, answer (14, 14): 50 stones are looked up, 51 not.
TEST(BookLookup, AtMostFiftyStones) {
    for (int stones : {50, 51}) {
        const int nx = (stones + 1) / 2, no = stones / 2;
        std::vector<int> xs, os;
        for (int i = 0; i < nx; ++i) xs.push_back(cell_at(i % 13, 2 * (i / 13)));
        for (int i = 0; i < no; ++i) os.push_back(cell_at(i % 13, 4 + 2 * (i / 13)));
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(stones + 1)};
        auto byte = [](int c) { return static_cast<uint8_t>(16 * (c / 20 + 1) + (c % 20 + 1)); };
        for (int j = 0; j < stones; ++j) bytes.push_back(byte(j % 2 == 0 ? xs[j / 2] : os[j / 2]));
        bytes.push_back(byte(cell_at(14, 14)));
        bytes.push_back(255);

        BookEngine b;
        b.book(bytes, bytes.size());
        b.game(xs, os);
        EXPECT_EQ(book_lookup(b.e), stones <= 50 ? cell_at(14, 14) : -1) << stones << " stones";
    }
}

TEST(BookLookup, NoBookAnswersNothing) {
    BookEngine b;
    b.game(Cells{{9, 9}}, Cells{{8, 8}});
    b.tables->book = nullptr;
    b.tables->book_size = 0;
    EXPECT_EQ(book_lookup(b.e), -1);
    b.book({255}, 1);
    EXPECT_EQ(book_lookup(b.e), -1) << "the empty book";
}

// A damaged book stops the lookup with no answer. Behind the book's size lies a
// record that would answer the game, so a lookup that reads past the end shows.
TEST(BookLookup, DamagedBookEndsTheLookup) {
    const std::vector<uint8_t> matching = {3, 0x88, 0x77, 0x79};  // (9,9)+(8,8) -> (10,8)
    const std::vector<uint8_t> other = {3, 0x88, 0x7a, 0x79};     // O right of the window's X
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::size_t size;
    };
    auto join = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"no end byte", join(join(other, matching), {255}), other.size()},
        {"length byte running past the end", join(join(other, matching), {255}), other.size() + 1},
        {"record cut short by the end", join(join(other, matching), {255}), other.size() + 2},
        {"skipped record running past the end", join(join(other, {1, 0x88}), join(matching, {255})),
         other.size() + 1},
    };
    BookEngine b;
    for (const Case& c : cases) {
        b.book(c.bytes, c.size);
        b.game(Cells{{9, 9}}, Cells{{8, 8}});
        EXPECT_EQ(book_lookup(b.e), -1) << c.name;
    }
    // The same bytes with their full size answer: the records themselves are sound.
    b.book(join(join(other, matching), {255}), other.size() + matching.size() + 1);
    EXPECT_EQ(book_lookup(b.e), cell_at(10, 8));
}

// ---- the shipped book under symmetries and shifts

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whether a symmetry with a shift maps the position onto itself and `want` onto
// `got`: in a symmetric position two answers are the same move.
bool same_move(const std::vector<int>& xs, const std::vector<int>& os, int want, int got) {
    if (want == got) return true;
    if (got < 0) return false;
    auto image = [](const std::vector<int>& cells, int t, int dx, int dy) {
        std::vector<int> r;
        for (int c : cells) {
            const int d = transform_cell(c, t);
            r.push_back(cell_at(d % 20 + dx, d / 20 + dy));
        }
        std::sort(r.begin(), r.end());
        return r;
    };
    auto corner = [](const std::vector<int>& a, const std::vector<int>& b, int t) {
        int mx = 99, my = 99;
        for (const auto* v : {&a, &b})
            for (int c : *v) {
                const int d = transform_cell(c, t);
                mx = std::min(mx, d % 20), my = std::min(my, d / 20);
            }
        return std::make_pair(mx, my);
    };
    const auto [x0, y0] = corner(xs, os, 0);
    std::vector<int> sx = xs, so = os;
    std::sort(sx.begin(), sx.end());
    std::sort(so.begin(), so.end());
    for (int t = 1; t < 8; ++t) {
        const auto [xt, yt] = corner(xs, os, t);
        const int dx = x0 - xt, dy = y0 - yt;
        if (image(xs, t, dx, dy) != sx || image(os, t, dx, dy) != so) continue;
        const int w = transform_cell(want, t);
        if (cell_at(w % 20 + dx, w / 20 + dy) == got) return true;
    }
    return false;
}

TEST(BookLookup, SampleOfTheBookUnderSymmetriesAndShifts) {
    const std::string text = read_file(PENTAD_SOURCE_DIR "/resources/book.txt");
    const auto source = book_source::compile(text);
    ASSERT_TRUE(source.errors.empty());
    ASSERT_GE(source.entries.size(), 300u);

    BookEngine b;
    std::mt19937 rng(20240917);
    for (int k = 0; k < 300; ++k) {
        const auto& entry = source.entries[rng() % source.entries.size()];
        const int t = static_cast<int>(rng() % 8);
        const int ox = static_cast<int>(rng() % 6), oy = static_cast<int>(rng() % 6);
        auto place = [&](book_source::Point p) { return transform_cell(cell_at(p.first + ox, p.second + oy), t); };
        std::vector<int> xs, os;
        for (auto p : entry.x) xs.push_back(place(p));
        for (auto p : entry.o) os.push_back(place(p));
        b.game(xs, os);
        const int got = book_lookup(b.e);
        EXPECT_TRUE(same_move(xs, os, place(entry.answer), got))
            << "book line " << entry.line << " under T" << t << " with the window at " << ox << "," << oy
            << ": answered " << got << ", expected " << place(entry.answer);
    }
}

// The positions file the book was imported from: every position at its own board
// coordinates gets its answer.
TEST(BookLookup, ImportedPositionsAtTheirOwnCoordinates) {
    std::istringstream in(read_file(PENTAD_SOURCE_DIR "/resources/book-positions.txt"));
    BookEngine b;
    int positions = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<int> xs, os;
        int answer = -1, part = 0;
        for (std::string w; words >> w;) {
            if (w == "X" || w == "O" || w == "->") {
                part = w == "X" ? 0 : w == "O" ? 1 : 2;
                continue;
            }
            int c = 0, r = 0;
            ASSERT_EQ(std::sscanf(w.c_str(), "%d,%d", &c, &r), 2) << line;
            if (part == 0) xs.push_back(cell_at(c, r));
            else if (part == 1) os.push_back(cell_at(c, r));
            else answer = cell_at(c, r);
        }
        b.game(xs, os);
        const int got = book_lookup(b.e);
        ASSERT_TRUE(same_move(xs, os, answer, got)) << line << ": answered " << got;
        ++positions;
    }
    EXPECT_EQ(positions, 4266);
}

// ---- the book move through the protocol files

// X on (9, 9), O on (8, 8), X to move, one second per move.
void write_book_position(const test::TempDir& dir) {
    std::string board;
    for (int r = 0; r < 20; ++r) board += std::string(20, '-') + "\n";
    board[21 * 9 + 9] = 'X';
    board[21 * 8 + 8] = 'O';
    dir.write("plocha.dat", board);
    dir.write("tah.dat", "x");
    dir.write("timeouts.dat", "1\n1000\n");
}

// On an ordinary day the book move is played outright.
TEST(BookMove, PlayedByTheTurn) {
    test::TempDir dir;
    write_book_position(dir);
    FixedPlatform platform;
    platform.date = {2026, 6, 15};
    test::OwnedEngine engine(&platform);
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(run_turn(*engine, dir.path, out), 0);
    std::fclose(out);
    EXPECT_EQ(engine->game.book_hit, 1);
    EXPECT_EQ(dir.read("tah.dat"), "10,8");
}

// The real program reads the real date; on the first day of January to April the
// book move only gets a bonus, so the test holds on the other days.
TEST(BookMove, PlayedByTheProgram) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    if (utc.tm_mday == 1 && utc.tm_mon <= 3) GTEST_SKIP() << "a variation day";
    test::TempDir dir;
    write_book_position(dir);
    const std::string command = "cd '" + dir.path + "' && '" PENTAD_BIN_DIR "/pentad' > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.read("tah.dat"), "10,8");
    EXPECT_EQ(dir.read("stdout.txt"), "");
}

}  // namespace
