// Fuzz target: one whole engine decision on an arbitrary position decoded from the
// bytes. The move must be an empty cell (or -1 on a full board only), and afterwards
// the board, the line codes and the scores must be exactly those of the normalised
// position's stones placed on an engine that never searched: the search took back
// everything it put.
//
// Input: a 12-byte header, then the position.
//   byte 0     bits 0-1 side letter (x X o O); bit 2 the rest is board-file text;
//              bit 3 stone colours from the high bit of each pair, else alternating;
//              bits 4-7 k: the root budget is 4^k when k > 0, else the run's own
//   byte 1     clock reads before the time is up, less one (bounds the search)
//   bytes 2-3  seed of rand16
//   bytes 4-7  turn_time_s, bytes 8-11 game_time_ms (little endian, any value)
//   rest       board text, or pairs (column byte, row byte), each taken mod 20
#include <cstdint>
#include <cstring>
#include <string>

#include <memory>

#include "board/board_model.h"
#include "board/place_stone.h"
#include "common/engine.h"
#include "common/platform.h"
#include "common/random.h"
#include "driver/files.h"
#include "driver/run.h"
#include "search/gen_memo.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support.h"

using namespace pentad;

namespace {

int32_t le32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

void decode_position(Engine& e, const uint8_t* header, const uint8_t* rest, size_t size) {
    e.game.side_letter = "xXoO"[header[0] & 3];
    if (header[0] & 4) {
        read_board_text(e, std::string(reinterpret_cast<const char*>(rest), size));
        return;
    }
    std::memset(e.game.board_letters, '-', CELLS);
    for (size_t i = 0; i + 1 < size; i += 2) {
        const int cell = BOARD_SIZE * (rest[i + 1] % BOARD_SIZE) + rest[i] % BOARD_SIZE;
        const bool o = (header[0] & 8) ? (rest[i] & 0x80) != 0 : (i / 2) % 2 == 1;
        e.game.board_letters[cell] = o ? 'O' : 'X';
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t header[12] = {};
    const size_t head = size < sizeof header ? size : sizeof header;
    std::memcpy(header, data, head);

    fuzz::CountingPlatform platform;
    platform.reads_left = 1 + header[1];
    // One memo for every input, as a pipe brain keeps it for all its moves.
    static const GenMemoPtr memo = make_gen_memo();
    auto engine = make_engine(test::test_tables(), *memo, &platform);
    Engine& e = *engine;
    decode_position(e, header, data + head, size - head);
    seed_rand16(e, uint32_t{header[2]} | uint32_t{header[3]} << 8);
    if (const int k = header[0] >> 4) e.search.root_budget_override = int32_t{1} << (2 * k);
    e.limits.turn_time_s = le32(header + 4);
    e.limits.game_time_ms = le32(header + 8);

    char letters[CELLS];
    std::memcpy(letters, e.game.board_letters, CELLS);
    int empty = 0;
    for (char c : letters) empty += c == '-';

    std::FILE* out = std::tmpfile();
    const int move = decide_move(e, out ? out : stderr);
    if (out) std::fclose(out);

    if (empty == 0) {
        if (move != -1) fuzz::fail("a move on a full board");
    } else {
        if (move < 0 || move >= CELLS) fuzz::fail("no move on a board with empty cells");
        if (letters[move] != '-' || e.pos.board[move] != 0) fuzz::fail("the move is not an empty cell");
    }

    // The normalised position's stones, in cell order, on a position that was never searched.
    static const auto fresh = std::make_unique<Position>();
    set_empty_board(*fresh, e.tables);
    for (int c = 0; c < CELLS; ++c) {
        const char l = e.game.board_letters[c];
        if (l != 'X' && l != 'O' && l != '-') fuzz::fail("board letter neither X, O nor -");
        if ((l == '-') != (letters[c] == '-')) fuzz::fail("normalisation moved a stone");
        if (l != '-') place_stone(*fresh, e.tables, c, l == 'X' ? SIDE_X : SIDE_O);
    }
    if (std::memcmp(e.pos.board, fresh->board, sizeof e.pos.board) != 0) fuzz::fail("board changed by the decision");
    if (std::memcmp(e.pos.code_x, fresh->code_x, sizeof e.pos.code_x) != 0 ||
        std::memcmp(e.pos.code_o, fresh->code_o, sizeof e.pos.code_o) != 0)
        fuzz::fail("line codes changed by the decision");
    if (std::memcmp(e.pos.score_x, fresh->score_x, sizeof e.pos.score_x) != 0 ||
        std::memcmp(e.pos.score_o, fresh->score_o, sizeof e.pos.score_o) != 0)
        fuzz::fail("scores changed by the decision");
    return 0;
}
