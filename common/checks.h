// Invariant checks of the checked builds (PENTAD_CHECKS): a routine that must leave the
// board, the line codes and the scores as it found them opens a guard at its start; the
// guard compares on every return and aborts with a message on a difference. In other
// builds the guards compile to nothing.
#pragma once

#include "common/engine.h"

#ifdef PENTAD_CHECKS
#include <cstdio>
#include <cstdlib>
#include <cstring>
#endif

namespace pentad {

#ifdef PENTAD_CHECKS

[[noreturn]] inline void check_failed(const char* what, const char* where) {
    std::fprintf(stderr, "pentad: invariant broken: %s after %s\n", what, where);
    std::abort();
}

// Board, codes and scores unchanged between construction and destruction.
class StateGuard {
public:
    StateGuard(const Engine& e, const char* where) : e_(e), where_(where) {
        std::memcpy(board_, e.pos.board, sizeof board_);
        std::memcpy(code_x_, e.pos.code_x, sizeof code_x_);
        std::memcpy(code_o_, e.pos.code_o, sizeof code_o_);
        std::memcpy(score_x_, e.pos.score_x, sizeof score_x_);
        std::memcpy(score_o_, e.pos.score_o, sizeof score_o_);
    }
    ~StateGuard() {
        if (std::memcmp(board_, e_.pos.board, sizeof board_)) check_failed("board", where_);
        const Position& pos = e_.pos;
        if (std::memcmp(code_x_, pos.code_x, sizeof code_x_) || std::memcmp(code_o_, pos.code_o, sizeof code_o_))
            check_failed("line codes", where_);
        if (std::memcmp(score_x_, pos.score_x, sizeof score_x_) || std::memcmp(score_o_, pos.score_o, sizeof score_o_))
            check_failed("scores", where_);
    }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    const Engine& e_;
    const char* where_;
    int32_t board_[CELLS];
    uint16_t code_x_[CELLS][4];
    uint16_t code_o_[CELLS][4];
    int16_t score_x_[CELLS + 1];
    int16_t score_o_[CELLS + 1];
};

// Board and its stone sets unchanged between construction and destruction.
class BoardGuard {
public:
    BoardGuard(const Engine& e, const char* where) : e_(e), where_(where) {
        std::memcpy(board_, e.pos.board, sizeof board_);
        std::memcpy(stone_bits_, e.pos.stone_bits, sizeof stone_bits_);
    }
    ~BoardGuard() {
        if (std::memcmp(board_, e_.pos.board, sizeof board_)) check_failed("board", where_);
        if (std::memcmp(stone_bits_, e_.pos.stone_bits, sizeof stone_bits_)) check_failed("stone sets", where_);
    }
    BoardGuard(const BoardGuard&) = delete;
    BoardGuard& operator=(const BoardGuard&) = delete;

private:
    const Engine& e_;
    const char* where_;
    int32_t board_[CELLS];
    uint64_t stone_bits_[3][STONE_WORDS];
};

// The position of a node search unchanged between construction and destruction: its
// stone sets and the length of the search line. Stones of the line still off the board
// may be put on it meanwhile (a node below needed the board), so the board is checked
// against the stone sets instead: it shows every stone but those of the line still off it.
class LineGuard {
public:
    LineGuard(const Engine& e, const char* where) : e_(e), where_(where), line_stones_(e.search.line_stones) {
        std::memcpy(stone_bits_, e.pos.stone_bits, sizeof stone_bits_);
    }
    ~LineGuard() {
        if (std::memcmp(stone_bits_, e_.pos.stone_bits, sizeof stone_bits_)) check_failed("stone sets", where_);
        const SearchState& s = e_.search;
        if (s.line_stones != line_stones_ || s.placed_stones > s.line_stones) check_failed("search line", where_);
        int32_t expected[CELLS];
        for (int c = 0; c < CELLS; ++c)
            expected[c] = has_cell(e_.pos.stone_bits[SIDE_X], c)   ? SIDE_X
                          : has_cell(e_.pos.stone_bits[SIDE_O], c) ? SIDE_O
                                                                   : EMPTY;
        for (int i = e_.search.placed_stones; i < e_.search.line_stones; ++i) expected[e_.search.line_cell[i]] = EMPTY;
        if (std::memcmp(expected, e_.pos.board, sizeof expected)) check_failed("board", where_);
    }
    LineGuard(const LineGuard&) = delete;
    LineGuard& operator=(const LineGuard&) = delete;

private:
    const Engine& e_;
    const char* where_;
    int32_t line_stones_;
    uint64_t stone_bits_[3][STONE_WORDS];
};

#define PENTAD_STATE_GUARD(e) ::pentad::StateGuard pentad_state_guard_((e), __func__)
#define PENTAD_BOARD_GUARD(e) ::pentad::BoardGuard pentad_board_guard_((e), __func__)
#define PENTAD_LINE_GUARD(e) ::pentad::LineGuard pentad_line_guard_((e), __func__)
#define PENTAD_CHECK(cond, what) \
    do {                          \
        if (!(cond)) ::pentad::check_failed((what), __func__); \
    } while (0)

#else

#define PENTAD_STATE_GUARD(e) ((void)0)
#define PENTAD_BOARD_GUARD(e) ((void)0)
#define PENTAD_LINE_GUARD(e) ((void)0)
#define PENTAD_CHECK(cond, what) ((void)0)

#endif

}  // namespace pentad
