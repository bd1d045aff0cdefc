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

    const std::string out = empty_cells_json(e, [&](std::string& o, int c) {
        o += ", \"score_x\": " + std::to_string(e.pos.score_x[c]);
        o += ", \"score_o\": " + std::to_string(e.pos.score_o[c]);
        o += ", \"code_x\": ";
        append_json_ints(o, e.pos.code_x[c], 4);
        o += ", \"code_o\": ";
        append_json_ints(o, e.pos.code_o[c], 4);
    });
    std::fwrite(out.data(), 1, out.size(), stdout);
    return flushed_status();
}

}  // namespace pentad::tool
