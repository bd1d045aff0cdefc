// What the pipe front end asks of an engine: one move for the side to move on the board
// it keeps, under the manager's limits. The exact engine (driver/exact_brain.h) and the
// strong brain (strong/brain.h) answer it; the front end itself keeps the board, reads the
// commands and writes the answers the same way for both.
#pragma once

#include <cstdint>
#include <string>

#include "common/platform.h"
#include "common/types.h"

namespace pentad {

struct MoveRequest {
    const uint8_t* board;          // CELLS cells: 0 empty, 1 the side to move's stone, 2 the opponent's
    int32_t turn_time_s;           // the per-move seconds (30 before any INFO, 0 to play at once)
    int32_t info_timeout_turn_ms;  // the cap of the move in ms, 0 for none
    int32_t game_time_ms;          // game time left, INT32_MAX for no game clock
    int64_t max_memory;            // bytes the manager allows, -1 when not sent
    uint32_t seed;                 // the random seed of the move
};

struct MoveAnswer {
    int cell = -1;     // the move (20 * row + column), or -1 when the engine cannot move
    std::string text;  // the move report for MESSAGE, or the reason of the error
};

class Brain {
public:
    virtual ~Brain() = default;
    // The name ABOUT gives.
    virtual const char* name() const = 0;
    // The clock's elapsed time counts from the arrival of the command.
    virtual MoveAnswer decide(const MoveRequest& request, Platform& clock) = 0;
    // A new game begins (START, RESTART): what the brain learnt in the last one goes.
    virtual void new_game() {}
};

}  // namespace pentad
