// Shared set-up of pentad-tool's position commands.
#include "apps/tool/tool_common.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "apps/tool/commands.h"
#include "common/text.h"
#include "driver/files.h"
#include "driver/run.h"

namespace pentad::tool {

namespace {

// At most MAX_FILE_BYTES of the file ("-": standard input), as the engine reads its
// protocol files: what follows counts as the end, so a file that never ends (/dev/zero)
// still ends the command. False when the file cannot be opened or read (a directory).
bool read_all(const char* path, std::string& text) {
    const bool standard_input = std::strcmp(path, "-") == 0;
    std::FILE* f = standard_input ? stdin : std::fopen(path, "rb");
    if (!f) return false;
    text.clear();
    char chunk[4096];
    while (text.size() < MAX_FILE_BYTES) {
        const std::size_t n = std::fread(chunk, 1, std::min(sizeof chunk, MAX_FILE_BYTES - text.size()), f);
        text.append(chunk, n);
        if (n == 0) break;
    }
    const bool ok = !std::ferror(f);
    if (!standard_input) std::fclose(f);
    return ok;
}

}  // namespace

int take_position_arg(PositionArgs& pos, int argc, char** argv, int i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--side") == 0) {
        if (i + 1 >= argc) {
            usage_error("--side needs a letter, x or o");
            return -1;
        }
        const char* v = argv[i + 1];
        if (std::strlen(v) != 1 || !std::strchr("xXoO", v[0])) {
            usage_error("--side takes x or o");
            return -1;
        }
        pos.side = static_cast<char>(v[0] == 'X' ? 'x' : v[0] == 'O' ? 'o' : v[0]);
        return 2;
    }
    const bool option = arg[0] == '-' && arg[1] != '\0';  // "-" alone is standard input
    if (option || pos.board) return 0;
    pos.board = arg;
    return 1;
}

int parse_position_args(PositionArgs& pos, int argc, char** argv, const char* usage) {
    for (int i = 0; i < argc;) {
        const int used = take_position_arg(pos, argc, argv, i);
        if (used < 0) return 2;
        if (used == 0) {
            const std::string message = "unexpected argument '" + std::string(argv[i]) + "'; " + usage;
            return usage_error(message.c_str());
        }
        i += used;
    }
    if (!pos.board) {
        const std::string message = std::string("missing BOARD; ") + usage;
        return usage_error(message.c_str());
    }
    return 0;
}

int setup_position(Engine& e, const PositionArgs& pos) {
    if (!pos.board) return usage_error("missing BOARD");
    std::string text;
    if (!read_all(pos.board, text)) {
        const std::string message = "cannot read board file '" + std::string(pos.board) + "'";
        return usage_error(message.c_str());
    }
    read_board_text(e, text);
    if (pos.side) {
        e.game.side_letter = pos.side;
    } else {
        // The letter that leaves the colours as they are: x when the stone count is even.
        int stones = 0;
        for (char c : e.game.board_letters) stones += (c == 'X' || c == 'O');
        e.game.side_letter = ascii_lower(stone_letter(side_to_move(stones + 1)));
    }
    if (const char* missing = prepare_position(e)) {
        const std::string message = "data block '" + std::string(missing) + "' missing or damaged";
        return usage_error(message.c_str());
    }
    return 0;
}

}  // namespace pentad::tool
