#include "driver/exact_brain.h"

#include "board/tables.h"
#include "common/engine.h"
#include "common/random.h"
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
    auto engine = make_engine(&clock);
    Engine& e = *engine;
    // Own stones carry the letter of the side to move, as a manager would write them.
    const char own = stones % 2 == 0 ? 'X' : 'O';
    const char opponent = own == 'X' ? 'O' : 'X';
    for (int cell = 0; cell < CELLS; ++cell)
        e.board_letters[cell] = request.board[cell] == 1 ? own : request.board[cell] == 2 ? opponent : '-';
    e.side_letter = own;
    e.turn_time_s = request.turn_time_s;
    e.game_time_ms = request.game_time_ms;
    e.info_timeout_turn_ms = request.info_timeout_turn_ms;
    e.pipe_brain = 1;
    e.deepen = deepen_ ? 1 : 0;
    seed_rand16(e, request.seed);

    MoveAnswer answer;
    std::string message;
    const int move = decide_move(e, message);
    if (move < 0) answer.text = engine_reason(message);
    else answer = {move, search_summary(e, move)};
    free_tables(e);
    return answer;
}

}  // namespace pentad
