// pentad-tool eval BOARD [--side L]: the evaluation of a position as one JSON object,
// the move number, the side to move, and for every empty cell in cell order its two
// scores and its line codes in both views (directions 0..3).
#include <cstdio>
#include <string>

#include "apps/tool/commands.h"
#include "apps/tool/tool_common.h"

namespace pentad::tool {

int cmd_eval(int argc, char** argv) {
    PositionArgs pos;
    if (const int status = parse_position_args(pos, argc, argv, EVAL_USAGE))
        return status;
    ToolEngine t;
    if (const int status = setup_position(t.e, pos)) return status;
    const Engine& e = t.e;

    std::string out;
    out.reserve(64 * 1024);
    out += "{\"move_number\": " + std::to_string(e.game.move_number);
    out += ", \"side_to_move\": " + std::to_string(e.game.move_number % 2 == 1 ? SIDE_X : SIDE_O);
    out += ", \"cells\": [";
    bool first = true;
    for (int c = 0; c < CELLS; ++c) {
        if (e.pos.board[c] != EMPTY) continue;
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"cell\": " + std::to_string(c);
        out += ", \"score_x\": " + std::to_string(e.pos.score_x[c]);
        out += ", \"score_o\": " + std::to_string(e.pos.score_o[c]);
        out += ", \"code_x\": ";
        append_json_ints(out, e.pos.code_x[c], 4);
        out += ", \"code_o\": ";
        append_json_ints(out, e.pos.code_o[c], 4);
        out += '}';
    }
    out += "]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return flushed_status();
}

}  // namespace pentad::tool
