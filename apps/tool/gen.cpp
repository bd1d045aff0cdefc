// pentad-tool gen BOARD [--side L] [--budget B] [--ply P] [--path-counts A,B,C]:
// one move generator call for the side to move of a position, set up as one run sets
// it up and with the settings of the search entry (root side, leaf width, budget
// thresholds). Prints one JSON object: the result flags, defence_count, leaf_eval (null
// unless the node is a leaf), the width, the moves in order and the 22 threat lists.
// Cells are 20 * row + column.
#include <cstdio>
#include <cstring>
#include <string>

#include "apps/tool/commands.h"
#include "apps/tool/tool_common.h"
#include "common/text.h"
#include "movegen/generator.h"
#include "search/root.h"

namespace pentad::tool {

namespace {

constexpr const char* USAGE = GEN_USAGE;

// The command's arguments: the position and the request's budget, ply and path counts.
struct GenArgs {
    PositionArgs pos;
    int64_t budget = ROOT_BUDGET, ply = 0;
    int16_t path_counts[3] = {0, 0, 0};
};

int bad_value(const char* option, const char* value) {
    const std::string message = "bad value '" + std::string(value) + "' for " + option + "; " + USAGE;
    return usage_error(message.c_str());
}

// The value of an option into args; 0, or exit status 2 after printing why.
int take_option(GenArgs& args, const char* opt, const char* value) {
    if (std::strcmp(opt, "--budget") == 0) {
        if (!parse_integer(value, 0, INT32_MAX, args.budget)) return bad_value(opt, value);
    } else if (std::strcmp(opt, "--ply") == 0) {
        if (!parse_integer(value, 0, 63, args.ply)) return bad_value(opt, value);
    } else {
        // Three counters separated by commas.
        const char* p = value;
        for (int k = 0; k < 3; ++k) {
            const char* comma = std::strchr(p, ',');
            if ((k < 2) != (comma != nullptr)) return bad_value(opt, value);
            int64_t v;
            if (!parse_integer(p, comma, 0, INT16_MAX, v)) return bad_value(opt, value);
            args.path_counts[k] = static_cast<int16_t>(v);
            if (comma) p = comma + 1;
        }
    }
    return 0;
}

// Every argument into args; 0, or exit status 2 after printing one line with the usage.
int parse_gen_args(int argc, char** argv, GenArgs& args) {
    for (int i = 0; i < argc;) {
        const int used = take_position_arg(args.pos, argc, argv, i);
        if (used < 0) return 2;
        if (used > 0) {
            i += used;
            continue;
        }
        const char* opt = argv[i];
        const bool known = std::strcmp(opt, "--budget") == 0 || std::strcmp(opt, "--ply") == 0 ||
                           std::strcmp(opt, "--path-counts") == 0;
        if (!known) return usage_error(("unexpected argument '" + std::string(opt) + "'; " + USAGE).c_str());
        if (i + 1 >= argc) return usage_error((std::string(opt) + " needs a value; " + USAGE).c_str());
        if (const int status = take_option(args, opt, argv[i + 1])) return status;
        i += 2;
    }
    if (!args.pos.board) return usage_error((std::string("missing BOARD; ") + USAGE).c_str());
    return 0;
}

// The call's result: the flags, the values, the width, the moves and the threat lists.
std::string gen_json(const Engine& e, const GenRequest& req) {
    const GenState& g = e.gen;
    std::string out;
    out.reserve(8 * 1024);
    out += "{\"win_found\": " + std::to_string(g.win_found ? 1 : 0);
    out += ", \"quiet_position\": " + std::to_string(g.quiet_position ? 1 : 0);
    out += ", \"forced_reply\": " + std::to_string(g.forced_reply ? 1 : 0);
    out += ", \"leaf_node\": " + std::to_string(g.leaf_node ? 1 : 0);
    out += ", \"defence_count\": " + std::to_string(g.defence_count);
    out += ", \"leaf_eval\": " + (g.leaf_node ? std::to_string(g.leaf_eval) : std::string("null"));
    out += ", \"width\": " + std::to_string(req.width);
    out += ", \"moves\": ";
    append_json_ints(out, req.moves + 1, req.moves[0]);
    out += ", \"lists\": {";
    for (int l = 1; l <= LAST_THREAT_LIST; ++l) {
        if (l > 1) out += ", ";
        out += '"';
        out += std::to_string(l);
        out += "\": ";
        append_json_ints(out, g.threat_lists[l].data() + 1, g.threat_lists[l].count());
    }
    out += "}}\n";
    return out;
}

}  // namespace

int cmd_gen(int argc, char** argv) {
    GenArgs args;
    if (const int status = parse_gen_args(argc, argv, args)) return status;
    ToolEngine t;
    if (const int status = setup_position(t.e, args.pos)) return status;
    Engine& e = t.e;

    // The settings of the search entry and of the root search before its first
    // generator call, then the call with the request of the arguments.
    const int side = side_to_move(e.game.move_number);
    e.search.leaf_width = leaf_width_for(e.game.move_number);
    set_up_root(e, side);
    GenRequest& req = e.gen.gen_request;
    req = GenRequest{.side = side, .budget = static_cast<int32_t>(args.budget), .ply = static_cast<int32_t>(args.ply),
                     .moves = e.search.root_moves.data(), .path_counts = args.path_counts, .width = 0};
    gen_moves_for(e, req);

    const std::string out = gen_json(e, req);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return flushed_status();
}

}  // namespace pentad::tool
