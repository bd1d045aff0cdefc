// pentad-tool think --strong: the strong brain's decision on a position, for study.
#include <climits>
#include <string>

#include "apps/tool/think_run.h"
#include "apps/tool/tool_common.h"
#include "os/system_platform.h"
#include "strong/brain.h"

namespace pentad::tool {

// Recodes the letters from the mover's point of view, lets a fresh brain decide, and prints its
// answer. Of the options, only the two times, no_time_limit and nodes are read here; seed, date,
// budget and deepen have no effect.
std::string think_strong_json(const char* board_letters, const ThinkOptions& options) {
    // X moved first: the side to move is X when the stone counts are equal.
    int stones = 0;
    for (int c = 0; c < CELLS; ++c) stones += board_letters[c] == 'X' || board_letters[c] == 'O';
    // With 3 X and 2 O the count is 5, odd, so O is to move.
    const char own = stones % 2 == 0 ? 'X' : 'O';
    uint8_t board[CELLS];
    // 1 is the mover's stone, 2 the opponent's, 0 empty; in that example the X cells become 2.
    for (int c = 0; c < CELLS; ++c)
        board[c] = board_letters[c] == own ? 1 : (board_letters[c] == 'X' || board_letters[c] == 'O') ? 2 : 0;

    MoveRequest request{board, options.turn_time_s, 0, options.game_time_ms, -1, 0};
    // INT32_MAX / 1000 is 2147483 seconds, the largest whole number whose milliseconds still fit
    // in 32 bits.
    if (options.no_time_limit) request.turn_time_s = INT32_MAX / 1000, request.game_time_ms = INT32_MAX;
    strong::StrongOptions strong_options;
    strong_options.nodes = options.nodes;
    strong::StrongBrain brain(strong_options);
    SystemPlatform clock;
    const strong::StrongDecision d = brain.think(board, strong::pipe_clocks(request, stones), -1, &clock);

    std::string out = "{\"move\": " + std::to_string(d.cell);
    out += ", \"best_score\": ";
    // A decision that carries a word has no score to report, so exactly one of best_score and word
    // is null.
    out += d.word ? "null" : std::to_string(d.value);
    out += ", \"word\": ";
    out += d.word ? "\"" + std::string(d.word) + "\"" : "null";  // a word of the move report, plain letters
    out += ", \"best_line\": ";
    append_json_ints(out, d.line, d.line_length);
    out += ", \"nodes\": " + std::to_string(d.nodes);
    out += ", \"depth\": " + std::to_string(d.depth);
    out += ", \"selective_depth\": " + std::to_string(d.selective_depth);
    out += ", \"iteration_nodes\": [";
    for (int i = 0; i < d.iterations; ++i) out += (i ? ", " : "") + std::to_string(d.iteration_nodes[i]);
    out += "]";
    out += ", \"time_limit_ms\": ";
    // Under a node budget no time limit is reported.
    out += options.nodes ? "null" : std::to_string(d.plan.hard_ms);
    out += ", \"elapsed_ms\": " + std::to_string(d.elapsed_ms);
    out += "}\n";
    return out;
}

}  // namespace pentad::tool
