// The pattern tables: every check value of the producer, the example
// windows and mask examples, the loaded tables against the producer's bytes, and the
// dump-resources tool command.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "board/tables.h"
#include "common/engine.h"
#include "common/resources.h"
#include "resources/patterns.h"
#include "tests/support.h"

namespace {

using namespace pentad;

// The constructor runs the producer and fills four byte tables indexed by line code. A code is
// eight base-3 digits, one per cell beside the centre, so codes run from 0 to 6560.
struct Produced {
    uint8_t line_class[CODES], key_points[CODES], lift_points[CODES], second_four[CODES];
    Produced() { produce_pattern_tables(line_class, key_points, lift_points, second_four); }
};

// The tables are built on the first call and shared by later ones. The object is never deleted, so
// the reference stays valid until the process ends.
const Produced& produced() {
    static const Produced* p = new Produced();
    return *p;
}

// A window written from offset -4 to +4 ("S" own, "B" blocked, "." empty, "+" centre)
// as its line code.
int code_of(const std::string& w) {
    EXPECT_EQ(w.size(), 9u);
    EXPECT_EQ(w[4], '+');
    // Powers of three, the highest at offset -4. The centre has no digit, so its 0 is a filler
    // that the loop skips. "S.SS+...." gives 2187 + 243 + 81 = 2511.
    static const int weight[9] = {2187, 729, 243, 81, 0, 27, 9, 3, 1};
    int code = 0;
    for (int i = 0; i < 9; ++i) {
        if (i == 4) continue;
        int d = w[i] == 'S' ? 1 : w[i] == 'B' ? 2 : 0;
        code += d * weight[i];
    }
    return code;
}

// The mask of the cells at the given offsets (bit 7 = -4 ... bit 4 = -1, bit 3 = +1 ... bit 0 = +4).
int mask_of(std::initializer_list<int> offsets) {
    int m = 0;
    // The two formulas close the gap left by the centre: -1 gives 3 + 1 = bit 4 and +1 gives 4 - 1
    // = bit 3. Offset 0 must not be passed, because it would also land on bit 4.
    for (int o : offsets) m |= 1 << (o < 0 ? 3 - o : 4 - o);
    return m;
}

// Digit at position pos of a line code.
int digit(int code, int pos) {
    // A position is the same number as the mask bit of that cell, so digits and mask bits can be
    // compared directly. For code 2511, position 6 gives 2511 / 729 % 3 = 0, the empty cell at -3.
    static const int pow3[8] = {1, 3, 9, 27, 81, 243, 729, 2187};
    return code / pow3[pos] % 3;
}

int popcount(int m) { return std::popcount(static_cast<unsigned>(m)); }

TEST(PatternTables, ClassCountsAreTheTwentyFiveClasses) {
    // The 25 counts add up to 6561, one class for each code.
    const std::map<int, int> expected = {
        {0, 297},  {12, 108}, {22, 34},  {24, 84}, {26, 18}, {28, 2},  {29, 692}, {34, 51},  {36, 20},
        {38, 2},   {39, 176}, {44, 9},   {46, 23}, {48, 4},  {49, 814}, {56, 13}, {58, 4},   {59, 139},
        {66, 1},   {68, 2},   {69, 416}, {78, 1},  {79, 33}, {89, 81},  {99, 3537}};
    std::map<int, int> counts;
    for (int c = 0; c < CODES; ++c) ++counts[produced().line_class[c]];
    EXPECT_EQ(counts, expected);
}

TEST(PatternTables, CheckValues) {
    const Produced& p = produced();
    long sum_class = 0, sum_key = 0, sum_lift = 0, sum_sec = 0;
    int key_zero = 0, lift_zero = 0, equal = 0, sec_nonzero = 0;
    for (int c = 0; c < CODES; ++c) {
        sum_class += p.line_class[c];
        sum_key += p.key_points[c];
        sum_lift += p.lift_points[c];
        sum_sec += p.second_four[c];
        bool edge_class = p.line_class[c] == 0 || p.line_class[c] == 99;
        key_zero += p.key_points[c] == 0;
        lift_zero += p.lift_points[c] == 0;
        equal += p.key_points[c] == p.lift_points[c];
        sec_nonzero += p.second_four[c] != 0;
        // zero masks exactly for classes 0 and 99; second_four exactly for class 24
        EXPECT_EQ(p.key_points[c] == 0, edge_class) << c;
        EXPECT_EQ(p.lift_points[c] == 0, edge_class) << c;
        EXPECT_EQ(p.second_four[c] != 0, p.line_class[c] == 24) << c;
    }
    // 297 codes of class 0 and 3537 of class 99 make 3834, and the 84 below is the count of class
    // 24, so these totals must change together with the class counts above.
    EXPECT_EQ(key_zero, 3834);
    EXPECT_EQ(lift_zero, 3834);
    EXPECT_EQ(equal, 6122);
    EXPECT_EQ(sec_nonzero, 84);
    EXPECT_EQ(sum_class, 473702);
    EXPECT_EQ(sum_key, 119187);
    EXPECT_EQ(sum_lift, 149565);
    EXPECT_EQ(sum_sec, 4767);
}

TEST(PatternTables, StructuralProperties) {
    const Produced& p = produced();
    for (int c = 0; c < CODES; ++c) {
        int level = p.line_class[c] / 10;
        // lift_points equals key_points for even levels and contains it for odd ones
        if (level % 2 == 0) {
            EXPECT_EQ(p.key_points[c], p.lift_points[c]) << c;
        }
        // A result of 0 means that no key point lies outside the lift points, which is why the
        // loop below tests only lift_points against the stones.
        EXPECT_EQ(p.key_points[c] & ~p.lift_points[c], 0) << c;
        if (p.line_class[c] == 24) {
            EXPECT_EQ(popcount(p.second_four[c]), 2) << c;
        }
        // masks mark empty cells only
        for (int pos = 0; pos < 8; ++pos) {
            if (digit(c, pos) != 0) {
                EXPECT_EQ(p.lift_points[c] >> pos & 1, 0) << c;
                EXPECT_EQ(p.second_four[c] >> pos & 1, 0) << c;
            }
        }
    }
}

// Level 9 is exactly the case with no five consecutive unblocked cells through the centre.
TEST(PatternTables, DeadExactlyWithoutRoomForFive) {
    const Produced& p = produced();
    for (int c = 0; c < CODES; ++c) {
        int cell[9];
        // Turns a window index into a digit position. The centre's -1 never reaches digit, because
        // index 4 is filled with 1, an own stone.
        static const int pos_of[9] = {7, 6, 5, 4, -1, 3, 2, 1, 0};
        for (int i = 0; i < 9; ++i) cell[i] = i == 4 ? 1 : digit(c, pos_of[i]);
        bool room = false;
        // Each of the five starts gives a run of five cells that includes the centre. In
        // "B...+B..." the free stretch round the centre is indices 1 to 4, one cell too short, so
        // every run meets a block and the class is 99. In "B...+...." the run from 1 to 5 is free
        // and the class is 79.
        for (int start = 0; start <= 4; ++start) {
            bool free = true;
            for (int i = start; i < start + 5; ++i) free = free && cell[i] != 2;
            room = room || free;
        }
        EXPECT_EQ(p.line_class[c] / 10 == 9, !room) << c;
    }
}

TEST(PatternTables, ExampleWindows) {
    // The last entry has six own stones in a row and is still class 0, like a plain five.
    const std::pair<const char*, int> examples[] = {
        {"SSSS+....", 0},  {".SSS+....", 12}, {"S.SS+.S..", 22}, {"S.SS+....", 24}, {"SS.S+....", 26},
        {"SSS.+....", 28}, {"BSSS+....", 29}, {"..SS+....", 34}, {".S.S+....", 36}, {".SS.+....", 38},
        {"B.SS+....", 39}, {"S..S+..S.", 44}, {"S..S+....", 46}, {"SS..+....", 48}, {"BSS.+....", 49},
        {"...S+....", 56}, {".S..+....", 58}, {"B.S.+....", 59}, {"S...+...S", 66}, {"S...+....", 68},
        {"BS..+....", 69}, {"....+....", 78}, {"B...+....", 79}, {"...B+....", 89}, {"B...+B...", 99},
        {"SSSS+S...", 0}};
    for (auto [w, cls] : examples) EXPECT_EQ(produced().line_class[code_of(w)], cls) << w;
}

// 3240 is 2187 + 729 + 243 + 81, four own stones before the centre, and 6560 is eight digits of 2,
// the highest code.
TEST(PatternTables, EdgeCodes) {
    EXPECT_EQ(produced().line_class[0], 78);
    EXPECT_EQ(produced().line_class[3240], 0);
    EXPECT_EQ(produced().line_class[6560], 99);
    EXPECT_EQ(code_of("SSSS+...."), 3240);
    EXPECT_EQ(code_of("BBBB+BBBB"), 6560);
}

TEST(PatternTables, MaskExamples) {
    struct Example {
        const char* window;
        int cls;
        int key, lift, second;
    };
    // In "...S+B..." the block at +1 leaves only the run from -4 to the centre, so its empty cells
    // are the whole mask. "B.SS+...." shows an odd level, where lift adds -3 and +2 to the key
    // point +1.
    const Example examples[] = {
        {".SSS+....", 12, mask_of({-4, 1}), mask_of({-4, 1}), 0},
        {"BSSS+....", 29, mask_of({1}), mask_of({1}), 0},
        {"S.SS+....", 24, mask_of({-3}), mask_of({-3}), mask_of({1, 2})},
        {"S.SS+.S..", 22, mask_of({-3, 1}), mask_of({-3, 1}), 0},
        {"..SS+....", 34, mask_of({-3, 1}), mask_of({-4, -3, 1, 2}), 0},
        {".S.S+....", 36, mask_of({-2}), mask_of({-4, -2, 1}), 0},
        {"B.SS+....", 39, mask_of({1}), mask_of({-3, 1, 2}), 0},
        {"...S+....", 56, mask_of({-3, -2, 1, 2}), mask_of({-4, -3, -2, 1, 2, 3}), 0},
        {"...S+B...", 69, mask_of({-4, -3, -2}), mask_of({-4, -3, -2}), 0},
        {"....+....", 78, mask_of({-3, -2, -1, 1, 2, 3}), 255, 0},
    };
    for (const Example& x : examples) {
        int c = code_of(x.window);
        EXPECT_EQ(produced().line_class[c], x.cls) << x.window;
        EXPECT_EQ(produced().key_points[c], x.key) << x.window;
        EXPECT_EQ(produced().lift_points[c], x.lift) << x.window;
        EXPECT_EQ(produced().second_four[c], x.second) << x.window;
    }
    EXPECT_EQ(mask_of({1, 2}), 12);  // S.SS+.... second_four marks +1 and +2
}

TEST(PatternTables, EmbeddedBlocksHaveTheirSizes) {
    const Resource* whites = find_resource("whites");
    const Resource* sec4 = find_resource("sec4");
    ASSERT_NE(whites, nullptr);
    ASSERT_NE(sec4, nullptr);
    // 6561 is 3 to the power 8, one byte per code, and 26244 is four times that.
    EXPECT_EQ(whites->size, 26244u);
    EXPECT_EQ(sec4->size, 6561u);
    // Pointers are compared, so both spellings must find the same entry, not just an equal one.
    EXPECT_EQ(find_resource("WHITES"), whites);  // names match regardless of case
    EXPECT_EQ(find_resource("Sec4"), sec4);
}

TEST(PatternTables, EmbeddedBlocksAreTheProducersBytes) {
    const Resource* whites = find_resource("whites");
    const Resource* sec4 = find_resource("sec4");
    ASSERT_NE(whites, nullptr);
    ASSERT_NE(sec4, nullptr);
    // The sizes are asserted first so that memcmp cannot read past the end of a block.
    ASSERT_EQ(whites->size, 26244u);
    ASSERT_EQ(sec4->size, 6561u);
    const Produced& p = produced();
    // The tables lie one after another in the block, CODES bytes each: classes, then key points,
    // then lift points.
    EXPECT_EQ(0, std::memcmp(whites->data, p.line_class, CODES));
    EXPECT_EQ(0, std::memcmp(whites->data + CODES, p.key_points, CODES));
    EXPECT_EQ(0, std::memcmp(whites->data + 2 * CODES, p.lift_points, CODES));
    EXPECT_EQ(0, std::memcmp(sec4->data, p.second_four, CODES));
}

TEST(PatternTables, LoadedTablesEqualTheProducersBytes) {
    FixedPlatform platform;
    const auto t = make_tables(&platform);
    EXPECT_EQ(t->missing_block, nullptr);
    const Produced& p = produced();
    EXPECT_EQ(0, std::memcmp(t->line_class, p.line_class, CODES));
    EXPECT_EQ(0, std::memcmp(t->key_points, p.key_points, CODES));
    EXPECT_EQ(0, std::memcmp(t->lift_points, p.lift_points, CODES));
    EXPECT_EQ(0, std::memcmp(t->second_four, p.second_four, CODES));
}

// ---- pentad-tool dump-resources

std::string read_file(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so a dump that was not written shows
    // up as a wrong size.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int run(const std::string& command) {
    // std::system returns a wait status, not an exit code, so it has to be unpacked. The -1 for an
    // abnormal end cannot be mistaken for an exit code, which is 0 to 255.
    int status = std::system((command + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DumpResources, WritesTheEmbeddedBlocks) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char dir_template[] = "/tmp/pentad-dump-XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    const std::string dir = dir_template;
    ASSERT_EQ(run(std::string(PENTAD_BIN_DIR "/pentad-tool dump-resources ") + dir), 0);
    const std::string whites = read_file(dir + "/whites");
    const std::string sec4 = read_file(dir + "/sec4");
    const std::string japanese = read_file(dir + "/japanese");
    EXPECT_EQ(whites.size(), 26244u);
    EXPECT_EQ(sec4.size(), 6561u);
    const Resource* book = find_resource("japanese");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(japanese.size(), book->size);
    const Produced& p = produced();
    ASSERT_EQ(whites.size(), 26244u);
    EXPECT_EQ(0, std::memcmp(whites.data(), p.line_class, CODES));
    EXPECT_EQ(0, std::memcmp(whites.data() + CODES, p.key_points, CODES));
    EXPECT_EQ(0, std::memcmp(whites.data() + 2 * CODES, p.lift_points, CODES));
    ASSERT_EQ(sec4.size(), 6561u);
    EXPECT_EQ(0, std::memcmp(sec4.data(), p.second_four, CODES));
    EXPECT_EQ(0, std::memcmp(japanese.data(), book->data, book->size));
    // rmdir removes only an empty directory, so the three files have to go first.
    for (const char* name : {"/whites", "/sec4", "/japanese"}) std::remove((dir + name).c_str());
    rmdir(dir.c_str());
}

TEST(DumpResources, UsageErrorsExitTwo) {
    EXPECT_EQ(run(PENTAD_BIN_DIR "/pentad-tool dump-resources"), 2);
    EXPECT_EQ(run(PENTAD_BIN_DIR "/pentad-tool dump-resources a b"), 2);
}

TEST(DumpResources, UnwritableDirectoryFails) {
    EXPECT_EQ(run(PENTAD_BIN_DIR "/pentad-tool dump-resources /nonexistent/pentad-dir"), 2);  // every error: 2
}

}  // namespace
