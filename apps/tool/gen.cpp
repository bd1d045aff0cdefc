// pentad-tool gen BOARD [--side L] [--budget B] [--ply P] [--path-counts A,B,C]:
// one move generator call for the side to move of a position, set up as one run sets
// it up and with the settings of the search entry (root side, leaf width, budget
// thresholds). Prints one JSON object: the result flags, defence_count, leaf_eval (null
// unless the node is a leaf), the width, the moves in order and the 22 threat lists.
// Cells are 20 * row + column.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/tool/commands.h"
#include "apps/tool/tool_common.h"
#include "movegen/generator.h"
#include "movegen/width.h"
#include "search/root.h"

namespace pentad::tool {

namespace {

constexpr const char* USAGE = GEN_USAGE;

// A whole unsigned decimal integer within [lo, hi], from text up to end (nullptr: up to
// the end of the string).
bool parse_int(const char* text, const char* end, long lo, long hi, long& value) {
    if (text == end || *text < '0' || *text > '9') return false;  // digits only, no sign or blank
    errno = 0;
    char* stop = nullptr;
    const long v = std::strtol(text, &stop, 10);
    if (errno != 0 || stop == text) return false;
    if (end ? stop != end : *stop != '\0') return false;
    if (v < lo || v > hi) return false;
    value = v;
    return true;
}

int bad_value(const char* option, const char* value) {
    const std::string message = "bad value '" + std::string(value) + "' for " + option + "; " + USAGE;
    return usage_error(message.c_str());
}

}  // namespace

int cmd_gen(int argc, char** argv) {
    PositionArgs pos;
    long budget = 500000, ply = 0;
    int16_t path_counts[3] = {0, 0, 0};
    for (int i = 0; i < argc;) {
        const int used = take_position_arg(pos, argc, argv, i);
        if (used < 0) return 2;
        if (used > 0) {
            i += used;
            continue;
        }
        const char* opt = argv[i];
        const bool known = std::strcmp(opt, "--budget") == 0 || std::strcmp(opt, "--ply") == 0 ||
                           std::strcmp(opt, "--path-counts") == 0;
        if (!known) {
            const std::string message = "unexpected argument '" + std::string(opt) + "'; " + USAGE;
            return usage_error(message.c_str());
        }
        if (i + 1 >= argc) {
            const std::string message = std::string(opt) + " needs a value; " + USAGE;
            return usage_error(message.c_str());
        }
        const char* value = argv[i + 1];
        if (std::strcmp(opt, "--budget") == 0) {
            if (!parse_int(value, nullptr, 0, 2147483647L, budget)) return bad_value(opt, value);
        } else if (std::strcmp(opt, "--ply") == 0) {
            if (!parse_int(value, nullptr, 0, 63, ply)) return bad_value(opt, value);
        } else {
            // Three counters separated by commas.
            const char* p = value;
            for (int k = 0; k < 3; ++k) {
                const char* comma = std::strchr(p, ',');
                if ((k < 2) != (comma != nullptr)) return bad_value(opt, value);
                long v;
                if (!parse_int(p, comma, 0, 32767, v)) return bad_value(opt, value);
                path_counts[k] = static_cast<int16_t>(v);
                if (comma) p = comma + 1;
            }
        }
        i += 2;
    }
    if (!pos.board) {
        const std::string message = std::string("missing BOARD; ") + USAGE;
        return usage_error(message.c_str());
    }

    ToolEngine t;
    if (const int status = setup_position(t.e, pos)) return status;
    Engine& e = t.e;

    // The settings the search entry makes before its first generator call.
    const int side = e.game.move_number % 2 == 1 ? SIDE_X : SIDE_O;
    e.search.leaf_width = leaf_width_for(e.game.move_number);
    build_budget_thresholds(e);
    e.search.root_side = side;

    GenRequest& req = e.gen.gen_request;
    req = GenRequest{};
    req.side = side;
    req.budget = static_cast<int32_t>(budget);
    req.ply = static_cast<int32_t>(ply);
    req.moves = e.search.root_moves.data();
    req.path_counts = path_counts;
    gen_moves_for(e, req);

    std::string out;
    out.reserve(8 * 1024);
    out += "{\"win_found\": " + std::to_string(e.gen.win_found ? 1 : 0);
    out += ", \"quiet_position\": " + std::to_string(e.gen.quiet_position ? 1 : 0);
    out += ", \"forced_reply\": " + std::to_string(e.gen.forced_reply ? 1 : 0);
    out += ", \"leaf_node\": " + std::to_string(e.gen.leaf_node ? 1 : 0);
    out += ", \"defence_count\": " + std::to_string(e.gen.defence_count);
    out += ", \"leaf_eval\": " + (e.gen.leaf_node ? std::to_string(e.gen.leaf_eval) : std::string("null"));
    out += ", \"width\": " + std::to_string(req.width);
    out += ", \"moves\": ";
    append_json_ints(out, req.moves + 1, req.moves[0]);
    out += ", \"lists\": {";
    for (int l = 1; l <= LAST_THREAT_LIST; ++l) {
        if (l > 1) out += ", ";
        out += '"';
        out += std::to_string(l);
        out += "\": ";
        append_json_ints(out, e.gen.threat_lists[l].data() + 1, e.gen.threat_lists[l].count());
    }
    out += "}}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return flushed_status();
}

}  // namespace pentad::tool
