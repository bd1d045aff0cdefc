// Fuzz target: arbitrary command streams to the pipe front end, line by line as the
// reader splits them (LF or CR ends a line, long lines cut). Every answer must be one
// of the protocol's forms, and a move must be a cell that was empty before the command
// and holds the brain's own stone after it. Engine moves are kept cheap by a clock that
// stands still for a few reads per command and then jumps far past any limit, and by
// playing at most a few moves per input.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/platform.h"
#include "driver/pbrain.h"
#include "tests/fuzz/fuzz_support.h"

using namespace pentad;

namespace {

constexpr int MOVES_PER_INPUT = 6;

std::string first_word_upper(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::string w;
    for (; i < line.size() && line[i] != ' ' && line[i] != '\t'; ++i)
        w.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(line[i]))));
    return w;
}

std::vector<std::string> answer_lines(const char* text, size_t size) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(text[i]);
        }
    }
    if (!cur.empty()) fuzz::fail("answer without a line end");
    return lines;
}

bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// "x,y" with both numbers on the board: the cell, else -1.
int move_cell(const std::string& s) {
    int x = 0, y = 0;
    char tail = 0;
    if (std::sscanf(s.c_str(), "%d,%d%c", &x, &y, &tail) != 2) return -1;
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return -1;
    if (x < 0 || x >= BOARD_SIZE || y < 0 || y >= BOARD_SIZE) return -1;
    return BOARD_SIZE * y + x;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CountingPlatform platform;
    PipeBrain brain(platform);
    const int64_t reads_per_command = 2 + static_cast<int64_t>(size % 61);

    // The lines as the pipe reader cuts them.
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n' || c == '\r') {
            lines.push_back(line);
            line.clear();
        } else if (line.size() < PipeBrain::MAX_LINE) {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(line);

    int plays = 0;
    for (const std::string& l : lines) {
        const std::string word = first_word_upper(l);
        if ((word == "BEGIN" || word == "TURN" || word == "DONE") && ++plays > MOVES_PER_INPUT) break;

        uint8_t before[CELLS];
        for (int c = 0; c < CELLS; ++c) before[c] = static_cast<uint8_t>(brain.stone(c % BOARD_SIZE, c / BOARD_SIZE));

        char* buffer = nullptr;
        size_t length = 0;
        std::FILE* out = open_memstream(&buffer, &length);
        if (!out) fuzz::fail("open_memstream");
        platform.reads_left = reads_per_command;
        const bool go_on = brain.handle(l, out);
        std::fclose(out);
        const std::vector<std::string> answers = answer_lines(buffer, length);
        std::free(buffer);

        int moves = 0;
        for (const std::string& a : answers) {
            if (a == "OK" || starts(a, "ERROR ") || starts(a, "MESSAGE ") || starts(a, "UNKNOWN ") ||
                starts(a, "name=")) {
                continue;
            }
            const int cell = move_cell(a);
            if (cell < 0) fuzz::fail("answer of no known form");
            if (++moves > 1) fuzz::fail("two moves for one command");
            if (before[cell] != 0) fuzz::fail("move on an occupied cell");
            if (brain.stone(cell % BOARD_SIZE, cell / BOARD_SIZE) != PipeBrain::OWN) fuzz::fail("move not kept on the board");
        }
        for (int c = 0; c < CELLS; ++c)
            if (brain.stone(c % BOARD_SIZE, c / BOARD_SIZE) > 2) fuzz::fail("cell neither empty nor a stone");
        if (!go_on) {
            if (word != "END") fuzz::fail("stopped by a command other than END");
            break;
        }
    }
    return 0;
}
