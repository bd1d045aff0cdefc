// pentad-tool think BOARD [--side L] [--seed S] [--date YYYY-MM-DD] [--turn-time S]
// [--game-time MS] [--budget B] [--no-time-limit] [--deepen] [--strong [--nodes N]]: one whole decision of the
// engine on the position of BOARD, as a run makes it from the protocol files, with the
// random seed, the date and the limits fixed from the options. Prints one JSON object: the move, the
// best root value, the best line, the book's answer, the node count, the time limit and
// the elapsed time; with --deepen, in the deepening mode, also the budget reached and
// every root search it ran. With --strong the strong brain decides (apps/tool/think_strong.cpp),
// by the clock of --turn-time and --game-time or by a node budget of --nodes N. Usage errors:
// one line on standard error, exit status 2.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/tool/commands.h"
#include "apps/tool/think_run.h"
#include "apps/tool/tool_common.h"
#include "common/random.h"
#include "common/text.h"
#include "driver/run.h"
#include "driver/shared_state.h"
#include "os/system_platform.h"

namespace pentad::tool {

namespace {

constexpr const char* USAGE = THINK_USAGE;

// The real clocks, with the calendar seconds (the seed) and the date fixed.
class ThinkPlatform : public SystemPlatform {
public:
    ThinkPlatform(int64_t seconds, Date date) : seconds_(seconds), date_(date) {}
    int64_t calendar_seconds() override { return seconds_; }
    Date utc_date() override { return date_; }
    void tone(int, int) override {}
    void pause(int) override {}

private:
    int64_t seconds_;
    Date date_;
};

int option_error(const char* option, const char* what) {
    const std::string message = std::string(option) + " " + what + "; " + USAGE;
    return usage_error(message.c_str());
}

}  // namespace

ThinkResult run_think(const char* board_letters, const ThinkOptions& options, std::FILE* err) {
    ThinkPlatform platform(options.seed, options.date);
    const SharedState shared(&platform);
    auto engine = shared.engine(&platform);
    Engine& e = *engine;

    std::memcpy(e.game.board_letters, board_letters, CELLS);
    // The letters already have X as the side that moved first: the side letter is the
    // one the stone count expects, so the colours stay as they are.
    int stones = 0;
    for (int c = 0; c < CELLS; ++c) stones += (board_letters[c] == 'X' || board_letters[c] == 'O');
    e.game.side_letter = ascii_lower(stone_letter(side_to_move(stones + 1)));
    e.limits.turn_time_s = options.turn_time_s;
    e.limits.game_time_ms = options.game_time_ms;
    e.search.root_budget_override = options.budget;
    e.limits.no_time_limit = options.no_time_limit ? 1 : 0;
    e.search.deepen = options.deepen ? 1 : 0;
    e.search.memo_off = options.no_memo ? 1 : 0;
    seed_rand16(e, static_cast<uint32_t>(platform.calendar_seconds()));

    ThinkResult r;
    r.move = decide_move(e, err);
    r.elapsed_ms = platform.elapsed_ms();
    r.think_ran = e.search.think_ran != 0;
    r.root_searched = e.search.root_searched != 0;
    r.best_score = e.search.best_score;
    for (int i = 0; i < 64; ++i) r.best_line[i] = e.search.best_line[i];
    // The book is asked right before the search, whenever the search runs.
    r.book_asked = r.think_ran;
    if (r.book_asked) r.book_move = e.game.game_record[e.game.move_number];
    r.nodes = e.search.nodes;
    r.time_limit_ms = e.limits.time_limit_ms;
    r.deepen = options.deepen;
    r.budget_reached = e.search.budget_reached;
    r.deepening_count = e.search.deepening_count;
    for (int i = 0; i < e.search.deepening_count; ++i) r.deepening[i] = e.search.deepening[i];
    return r;
}

std::string think_json(const ThinkResult& r) {
    std::string out = "{\"move\": " + std::to_string(r.move);
    out += ", \"best_score\": ";
    out += r.root_searched ? std::to_string(r.best_score) : "null";
    out += ", \"best_line\": ";
    const int n = r.think_ran ? r.best_line[0] : 0;
    append_json_ints(out, r.best_line + 1, n < 0 ? 0 : n > 63 ? 63 : n);
    out += ", \"book_move\": ";
    out += r.book_asked ? std::to_string(r.book_move) : "null";
    out += ", \"nodes\": " + std::to_string(r.nodes);
    out += ", \"time_limit_ms\": ";
    out += r.think_ran ? std::to_string(r.time_limit_ms) : "null";
    out += ", \"elapsed_ms\": " + std::to_string(r.elapsed_ms);
    if (r.deepen) {
        out += ", \"budget_reached\": ";
        out += r.think_ran ? std::to_string(r.budget_reached) : "null";
        out += ", \"searches\": [";
        for (int i = 0; i < r.deepening_count; ++i) {
            const DeepeningStep& s = r.deepening[i];
            if (i) out += ", ";
            out += "{\"budget\": " + std::to_string(s.budget) + ", \"nodes\": " + std::to_string(s.nodes) +
                   ", \"ms\": " + std::to_string(s.ms) + ", \"move\": " + std::to_string(s.move) +
                   ", \"finished\": " + (s.finished ? "true" : "false") + "}";
        }
        out += "]";
    }
    out += "}\n";
    return out;
}

int cmd_think(int argc, char** argv) {
    PositionArgs pos;
    ThinkOptions options;
    bool seed_given = false, date_given = false;
    for (int i = 0; i < argc;) {
        const int used = take_position_arg(pos, argc, argv, i);
        if (used < 0) return 2;
        if (used > 0) {
            i += used;
            continue;
        }
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int64_t v = 0;
        if (std::strcmp(arg, "--no-time-limit") == 0) {
            options.no_time_limit = true;
            i += 1;
            continue;
        }
        if (std::strcmp(arg, "--deepen") == 0) {
            options.deepen = true;
            i += 1;
            continue;
        }
        if (std::strcmp(arg, "--strong") == 0) {
            options.strong = true;
            i += 1;
            continue;
        }
        if (std::strcmp(arg, "--seed") == 0) {
            if (!parse_integer(value, INT64_MIN, INT64_MAX, v)) return option_error(arg, "needs an integer");
            options.seed = v;
            seed_given = true;
        } else if (std::strcmp(arg, "--date") == 0) {
            if (!parse_date(value, options.date)) return option_error(arg, "needs a calendar date YYYY-MM-DD");
            date_given = true;
        } else if (std::strcmp(arg, "--turn-time") == 0) {
            if (!parse_integer(value, 0, INT32_MAX, v)) return option_error(arg, "needs seconds, 0 or more");
            options.turn_time_s = static_cast<int32_t>(v);
        } else if (std::strcmp(arg, "--game-time") == 0) {
            if (!parse_integer(value, 0, INT32_MAX, v)) return option_error(arg, "needs milliseconds, 0 or more");
            options.game_time_ms = static_cast<int32_t>(v);
        } else if (std::strcmp(arg, "--nodes") == 0) {
            if (!parse_integer(value, 1, INT64_MAX, v)) return option_error(arg, "needs a positive node count");
            options.nodes = static_cast<uint64_t>(v);
        } else if (std::strcmp(arg, "--budget") == 0) {
            if (!parse_integer(value, 1, INT32_MAX, v)) return option_error(arg, "needs a positive node budget");
            options.budget = static_cast<int32_t>(v);
        } else if (pos.board && arg[0] != '-') {
            return usage_error((std::string("more than one BOARD; ") + USAGE).c_str());
        } else {
            return usage_error(("unknown option '" + std::string(arg) + "'; " + USAGE).c_str());
        }
        i += 2;
    }
    if (!pos.board) return usage_error((std::string("missing BOARD; ") + USAGE).c_str());
    if (options.nodes && !options.strong) return option_error("--nodes", "needs --strong");

    {
        SystemPlatform now;
        if (!seed_given) options.seed = now.calendar_seconds();
        if (!date_given) options.date = now.utc_date();
    }

    // The board is read and its colours normalised as a run does it; the decision then
    // starts from those letters on an engine of its own.
    char letters[CELLS];
    {
        ToolEngine reader;
        if (const int status = setup_position(reader.e, pos)) return status;
        std::memcpy(letters, reader.e.game.board_letters, CELLS);
    }
    if (options.strong) {
        const std::string out = think_strong_json(letters, options);
        std::fwrite(out.data(), 1, out.size(), stdout);
        return flushed_status();
    }
    const ThinkResult r = run_think(letters, options, stderr);
    if (r.move < 0) return 2;  // the driver has printed why
    const std::string out = think_json(r);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return flushed_status();
}

}  // namespace pentad::tool
