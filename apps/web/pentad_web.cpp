// The engine in the browser: the entry points of the wasm module, called by the page's
// engine worker (web/engine_worker.js). pentad_web_tool runs one pentad-tool command
// line (think, eval, gen, bench) on a board file that the worker wrote into the module's
// memory file system, so the page decides and reads positions through the same code as
// the developer tool. pentad_web_reading prints what the tool does not: every empty
// cell's four line classes and threat category in both views, and the threat lists the
// generator's triage would put it in for the side to move. Output goes to standard
// output, which the worker collects line by line.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/tool/commands.h"
#include "apps/tool/tool_common.h"
#include "movegen/gen_interface.h"

namespace pentad::web {

namespace {

template <int S> void append_cell_view(std::string& out, const Engine& e, int cell, const char* suffix) {
    const uint16_t(&codes)[CELLS][4] = S == SIDE_X ? e.pos.code_x : e.pos.code_o;
    int classes[4];
    for (int d = 0; d < 4; ++d) classes[d] = e.tables.line_class[codes[cell][d]];
    const TwoLowest low = two_lowest_classes<S>(e, cell);
    out += std::string(", \"class_") + suffix + "\": ";
    tool::append_json_ints(out, classes, 4);
    out += std::string(", \"category_") + suffix + "\": " + std::to_string(threat_category_of(low.best, low.second));
}

// The triage's lists of a cell for the side to move S: the own list of its own view, the
// opponent's list of the opponent's view, and the combination lists beside them (0: none).
template <int S> void append_cell_lists(std::string& out, const Engine& e, int cell) {
    const TwoLowest own = two_lowest_classes<S>(e, cell), opp = two_lowest_classes<S ^ 3>(e, cell);
    const TriageLists to_own = e.tables.own_triage[own.best][own.second];
    const TriageLists to_opp = e.tables.opp_triage[opp.best][opp.second];
    out += ", \"lists\": ";
    const int lists[4] = {to_own.list, to_own.extra, to_opp.list, to_opp.extra};
    tool::append_json_ints(out, lists, 4);
}

}  // namespace

int reading(const char* board_path) {
    tool::ToolEngine t;
    tool::PositionArgs pos;
    pos.board = board_path;
    if (const int status = tool::setup_position(t.e, pos)) return status;
    const Engine& e = t.e;
    const int side = side_to_move(e.game.move_number);

    const std::string out = tool::empty_cells_json(e, [&](std::string& o, int c) {
        append_cell_view<SIDE_X>(o, e, c, "x");
        append_cell_view<SIDE_O>(o, e, c, "o");
        if (side == SIDE_X) append_cell_lists<SIDE_X>(o, e, c);
        else append_cell_lists<SIDE_O>(o, e, c);
    });
    std::fwrite(out.data(), 1, out.size(), stdout);
    return tool::flushed_status();
}

}  // namespace pentad::web

// One pentad-tool command line, its arguments separated by line ends ("think\n/board\n
// --seed\n5"). Returns the tool's exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int pentad_web_tool(const char* args) {
    std::vector<std::string> words{"pentad-tool"};
    std::string word;
    for (const char* p = args; *p; ++p) {
        if (*p == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return pentad::tool::run_tool(static_cast<int>(words.size()), argv.data());
}

// The reading of every empty cell of the position in the board file at board_path.
extern "C" EMSCRIPTEN_KEEPALIVE int pentad_web_reading(const char* board_path) {
    return pentad::web::reading(board_path);
}
