// Fuzz target: arbitrary bytes as the board file. The streaming reader must agree with
// the text reader and with a plain model of the format: 20 white-space delimited
// tokens, token r row r, character k column k, X/x and O/o stones, anything else empty.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "driver/files.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support.h"

using namespace pentad;

namespace {

bool c_space(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void model_board(const uint8_t* data, size_t size, char* letters) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < size && tokens.size() < BOARD_SIZE;) {
        while (i < size && c_space(data[i])) ++i;
        if (i == size) break;
        std::string t;
        while (i < size && !c_space(data[i])) t.push_back(static_cast<char>(data[i++]));
        tokens.push_back(t);
    }
    for (int r = 0; r < BOARD_SIZE; ++r) {
        for (int k = 0; k < BOARD_SIZE; ++k) {
            char c = '-';
            if (r < static_cast<int>(tokens.size()) && k < static_cast<int>(tokens[r].size())) {
                const char t = tokens[r][k];
                if (t == 'X' || t == 'x') c = 'X';
                else if (t == 'O' || t == 'o') c = 'O';
            }
            letters[BOARD_SIZE * r + k] = c;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzz::scratch();
    dir.write(BOARD_FILE, data, size);

    static test::OwnedEngine from_file(nullptr);
    static test::OwnedEngine from_text(nullptr);
    // Stale letters must not survive: every cell is rewritten by a read.
    std::memset(from_file->game.board_letters, '?', CELLS);
    std::memset(from_text->game.board_letters, '!', CELLS);

    if (read_board(*from_file, fuzz::protocol_file(dir.path(), BOARD_FILE)) != FileRead::ok)
        fuzz::fail("present board file not read");
    read_board_text(*from_text, std::string(reinterpret_cast<const char*>(data), size));

    char model[CELLS];
    model_board(data, size, model);
    if (std::memcmp(from_file->game.board_letters, model, CELLS) != 0) fuzz::fail("board file read differs from the format");
    if (std::memcmp(from_text->game.board_letters, model, CELLS) != 0) fuzz::fail("board text read differs from the format");
    return 0;
}
