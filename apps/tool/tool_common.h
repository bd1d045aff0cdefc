// Shared set-up of pentad-tool's position commands (eval, gen, think): a tool engine,
// the BOARD and --side arguments, and the position prepared as a run prepares it;
// plus small helpers for JSON output.
//
// A command uses it like this:
//
//     ToolEngine t;
//     PositionArgs pos;
//     for (int i = 0; i < argc;) {
//         const int used = take_position_arg(pos, argc, argv, i);
//         if (used < 0) return 2;                  // usage error already printed
//         if (used == 0) { /* the command's own options, else */ return usage_error(...); }
//         i += used;
//     }
//     if (const int status = setup_position(t.e, pos)) return status;
//     // t.e now holds the tables, the evaluation and the position's stones.
//
// Commands without options of their own call parse_position_args instead of the loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/engine.h"
#include "driver/shared_state.h"
#include "os/system_platform.h"

namespace pentad::tool {

// The system platform, tables and memo of its own, and a fresh engine on them.
struct ToolEngine {
    SystemPlatform platform;
    SharedState shared{&platform};
    std::unique_ptr<Engine> engine = shared.engine(&platform);
    Engine& e = *engine;
};

// The position arguments: BOARD, a board file ("-" reads standard input), and
// --side L, the letter (x or o, either case) of the side to move's stones in BOARD.
struct PositionArgs {
    const char* board = nullptr;  // nullptr until BOARD is seen
    char side = 0;                // 0: the letter the stone counts expect (no exchange)
};

// Takes argv[i] if it starts a position argument. Returns the number of arguments used:
// 2 for "--side L", 1 for BOARD (the first argument that is not an option), 0 when
// argv[i] is something else (another option, or a second BOARD), -1 after printing a
// usage error (--side without a value or with a letter other than x / o).
int take_position_arg(PositionArgs& pos, int argc, char** argv, int i);

// For commands with no options of their own: every argument must be a position
// argument. Returns 0, or exit status 2 after printing one line that includes usage.
int parse_position_args(PositionArgs& pos, int argc, char** argv, const char* usage);

// Reads BOARD into board_letters, sets side_letter (the --side letter, or the expected
// one), then prepare_position: colour normalisation, tables, run constants, parameters,
// evaluation, stones and game record. Returns 0, or exit status 2 after printing one
// line (BOARD missing or unreadable, a data block missing).
int setup_position(Engine& e, const PositionArgs& pos);

// Appends "[v0, v1, ...]" to out.
template <class T>
void append_json_ints(std::string& out, const T* values, int n) {
    out += '[';
    for (int i = 0; i < n; ++i) {
        if (i) out += ", ";
        out += std::to_string(static_cast<long long>(values[i]));
    }
    out += ']';
}

// The JSON object of a position's empty cells, as pentad-tool eval prints it:
// {"move_number": N, "side_to_move": S, "cells": [{"cell": C...}, ...]} and a line end,
// one cell a line in cell order; cell_fields(out, cell) appends the fields after "cell".
template <class CellFields>
std::string empty_cells_json(const Engine& e, CellFields&& cell_fields) {
    std::string out;
    out.reserve(64 * 1024);
    out += "{\"move_number\": " + std::to_string(e.game.move_number);
    out += ", \"side_to_move\": " + std::to_string(side_to_move(e.game.move_number));
    out += ", \"cells\": [";
    bool first = true;
    for (int c = 0; c < CELLS; ++c) {
        if (e.pos.board[c] != EMPTY) continue;
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"cell\": " + std::to_string(c);
        cell_fields(out, c);
        out += '}';
    }
    out += "]}\n";
    return out;
}


}  // namespace pentad::tool
