#include "driver/exact_brain.h"

#include "common/engine.h"
#include "common/random.h"
#include "driver/files.h"
#include "driver/run.h"
#include "driver/summary.h"

namespace pentad {

namespace {

// "error: no empty cell on the board!\n" -> "no empty cell on the board".
std::string engine_reason(const std::string& message) {
    std::string s = message;
    if (s.rfind("error: ", 0) == 0) s = s.substr(7);
    while (!s.empty() && (s.back() == '\n' || s.back() == '!' || s.back() == ' ')) s.pop_back();
    std::string single;
    for (char c : s)
        if (!(c == ' ' && !single.empty() && single.back() == ' ')) single.push_back(c);
    return single.empty() ? "the engine could not move" : single;
}

}  // namespace

MoveAnswer ExactBrain::decide(const MoveRequest& request, Platform& clock) {
    int stones = 0;
    for (int cell = 0; cell < CELLS; ++cell) stones += request.board[cell] != 0;
    // A clean position on the tables and memo of the process.
    auto engine = shared_.engine(&clock);
    Engine& e = *engine;
    // Own stones carry the letter of the side to move, as a manager would write them.
    const int to_move = side_to_move(stones + 1);
    const char own = stone_letter(to_move), opponent = stone_letter(to_move ^ 3);
    for (int cell = 0; cell < CELLS; ++cell)
        e.game.board_letters[cell] = request.board[cell] == 1 ? own : request.board[cell] == 2 ? opponent : '-';
    e.game.side_letter = own;
    e.limits.turn_time_s = request.turn_time_s;
    e.limits.game_time_ms = request.game_time_ms;
    e.limits.info_timeout_turn_ms = request.info_timeout_turn_ms;
    e.limits.pipe_brain = 1;
    e.search.deepen = deepen_ ? 1 : 0;
    seed_rand16(e, request.seed);

    std::string message;
    const int move = decide_move(e, message);
    if (move < 0) return {-1, engine_reason(message)};
    return {move, search_summary(e, move)};
}

}  // namespace pentad
