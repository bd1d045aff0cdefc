// Fuzz target: the strong brain on an arbitrary position. The stones come from the bytes;
// the brain decides under a small node budget, and its move must be an empty cell. Then
// the rest of the bytes are played as moves on the strong board and taken back, and the
// board must equal one set up from the same stones: the incremental state is exact.
//
// Input: byte 0 the number of stone pairs that make the position (the rest are moves to
// play); then pairs (column byte, row byte), each taken mod 20, the colours alternating;
// pairs on an occupied cell are skipped.
#include <cstdint>
#include <cstring>

#include "strong/board.h"
#include "strong/brain.h"
#include "tests/fuzz/fuzz_support.h"


using namespace pentad::strong;

namespace {

constexpr uint64_t NODES = 2000;
constexpr int64_t MEMORY = int64_t{2} << 20;

bool same(const Board& a, const Board& b) {
    if (a.hash() != b.hash() || a.side_to_move() != b.side_to_move()) return false;
    for (int side = 0; side < SIDES; ++side) {
        for (int p = 0; p < PHASES; ++p)
            if (a.sums().own[p][side] != b.sums().own[p][side] || a.sums().their[p][side] != b.sums().their[p][side] ||
                a.sums().pair[p][side] != b.sums().pair[p][side])
                return false;
        for (int t = 0; t < THREATS; ++t)
            if (a.count(side, Threat(t)) != b.count(side, Threat(t))) return false;
    }
    for (int c = 0; c < CELLS; ++c) {
        const Sq s = cell_to_sq(c);
        if (a.at(s) != b.at(s) || a.candidate(s) != b.candidate(s)) return false;
        if (!a.empty(s)) continue;
        for (int side = 0; side < SIDES; ++side)
            if (a.threat(s, side) != b.threat(s, side) || a.value(s, side) != b.value(s, side)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t position_pairs = data[0];
    uint8_t stones[CELLS] = {};
    int placed = 0;
    size_t i = 1;
    for (; i + 1 < size && static_cast<size_t>(placed) < position_pairs; i += 2) {
        const int cell = 20 * (data[i + 1] % 20) + data[i] % 20;
        if (stones[cell]) continue;
        stones[cell] = static_cast<uint8_t>(1 + placed % 2);
        ++placed;
    }
    if (placed == CELLS) return 0;  // a full board: the front end answers it without a brain

    // The side to move is the one whose turn the count says; its stones are "own".
    const int to_move = placed % 2;
    uint8_t board[CELLS];
    for (int c = 0; c < CELLS; ++c) board[c] = stones[c] == 0 ? 0 : stones[c] == to_move + 1 ? 1 : 2;
    static StrongBrain brain(StrongOptions{NODES});
    const StrongDecision d = brain.think(board, {1000, NO_GAME_CLOCK, placed}, MEMORY, nullptr);
    if (d.cell < 0 || d.cell >= CELLS || board[d.cell] != 0) pentad::fuzz::fail("the move is not an empty cell");

    static Board played, fresh;
    played.set_position(stones, to_move);
    for (; i + 1 < size; i += 2) {
        const Sq s = cell_to_sq(20 * (data[i + 1] % 20) + data[i] % 20);
        if (played.empty(s)) played.play(s);
    }
    uint8_t now[CELLS];
    for (int c = 0; c < CELLS; ++c) now[c] = static_cast<uint8_t>(played.at(cell_to_sq(c)));
    fresh.set_position(now, played.side_to_move());
    if (!same(played, fresh)) pentad::fuzz::fail("the board after the plays differs from a fresh one");
    while (played.plays()) played.undo();
    fresh.set_position(stones, to_move);
    if (!same(played, fresh)) pentad::fuzz::fail("the board after the undos differs from a fresh one");
    return 0;
}
