// The turn driver: one run from the protocol files to the move written back, with the
// manager's optional INFO.DAT (per-move cap) and MSG.DAT (search summary).
// Errors print their message, sound the tone, pause and give exit status -1 without
// touching the side file.
#include "driver/run.h"

#include "board/board_model.h"
#include "board/place_stone.h"
#include "common/checks.h"
#include "common/random.h"
#include "common/text.h"
#include "driver/files.h"
#include "driver/summary.h"
#include "opening/opening.h"
#include "search/root.h"

namespace pentad {

namespace {

// The tone and pause that follow every error message; the run's exit status.
int alert(Engine& e, std::FILE* out) {
    std::fflush(out);
    e.platform->tone(400, 300);
    e.platform->pause(1000);
    return -1;
}

bool occupied(const Engine& e, int cell) {
    const char letter = e.game.board_letters[cell];
    return letter == 'X' || letter == 'O';
}

}  // namespace

// Distances are doubled to stay in integers.
int centre_most_empty(const Engine& e) {
    int best = -1, best_distance = 0;
    for (int cell = 0; cell < CELLS; ++cell) {
        if (occupied(e, cell)) continue;
        const int dx = 2 * (cell % BOARD_SIZE) - 19, dy = 2 * (cell / BOARD_SIZE) - 19;
        const int distance = dx * dx + dy * dy;
        if (best < 0 || distance < best_distance) best = cell, best_distance = distance;
    }
    return best;
}

const char* prepare_position(Engine& e) {
    // Colour normalisation: X becomes the side that moved first.
    int stones = 0;
    for (char c : e.game.board_letters) stones += (c == 'X' || c == 'O');
    e.game.move_number = stones + 1;
    if (ascii_lower(e.game.side_letter) != ascii_lower(stone_letter(side_to_move(e.game.move_number)))) {
        for (char& c : e.game.board_letters) {
            if (c == 'X') c = 'O';
            else if (c == 'O') c = 'X';
        }
    }

    if (e.tables.missing_block) return e.tables.missing_block;

    e.game.move_number = 1;
    e.search.root_budget = ROOT_BUDGET;
    e.search.width_base = WIDTH_BASE;
    e.search.root_width = ROOT_WIDTH;
    e.search.depth_limit = DEPTH_LIMIT;

    set_empty_board(e.pos, e.tables);

    for (int16_t& entry : e.game.game_record) entry = 0;
    e.game.book_hit = 0;

    // Stones in cell order: X at the odd slots, O at the even ones. A position with far
    // more stones of one colour than a game allows would run past the record; those
    // stones are placed but not recorded.
    constexpr int RECORD_LAST = 401;
    int next_x = 1, next_o = 2;
    for (int cell = 0; cell < CELLS; ++cell) {
        const char c = e.game.board_letters[cell];
        if (c != 'X' && c != 'O') continue;
        const int side = c == 'X' ? SIDE_X : SIDE_O;
        place_stone(e, cell, side);
        int& slot = side == SIDE_X ? next_x : next_o;
        if (slot <= RECORD_LAST) e.game.game_record[slot] = static_cast<int16_t>(cell);
        slot += 2;
        ++e.game.game_record[0];
        ++e.game.move_number;
    }
    return nullptr;
}

int decide_move(Engine& e, std::FILE* out) {
    std::string message;
    const int move = decide_move(e, message);
    std::fputs(message.c_str(), out);
    return move;
}

int decide_move(Engine& e, std::string& message) {
    if (const char* missing = prepare_position(e)) {
        message = std::string("error: resource  ") + missing + "  missing or damaged!\n";
        return -1;
    }
    prepare_opening(e);
    if (centre_most_empty(e) < 0) {
        message = "error: no empty cell on the board!\n";
        return -1;
    }

    int move;
    if (e.game.move_number == 1) {
        const int column = 7 + static_cast<int>(rand16(e) % 6);
        const int row = 7 + static_cast<int>(rand16(e) % 6);
        move = BOARD_SIZE * row + column;
    } else {
        apply_opening_book(e);
        think(e);
        move = vary_second_move(e, e.search.best_line[1]);
    }
    // Whatever the steps above produced, the answer is an empty cell.
    if (move < 0 || move >= CELLS || occupied(e, move)) move = centre_most_empty(e);
    PENTAD_CHECK(move >= 0 && move < CELLS && !occupied(e, move) && e.pos.board[move] == 0, "move on an empty cell");
    return move;
}

int run_turn(Engine& e, const std::string& dir, std::FILE* out) {
    seed_rand16(e, static_cast<uint32_t>(e.platform->calendar_seconds()));

    // Every protocol file's name at once: the optional ones are usually absent, and each
    // absent name would otherwise list the directory again.
    const char* const names[] = {SIDE_FILE, BOARD_FILE, TIME_FILE, INFO_FILE, MSG_FILE};
    std::string paths[5];
    find_protocol_files(dir, names, 5, paths);
    const std::string& side_path = paths[0];
    switch (read_side_letter(e, side_path)) {
        case FileRead::ok: break;
        case FileRead::not_found:
            std::fprintf(out, "error: file  %s  not found!\n", SIDE_FILE);
            return alert(e, out);
        case FileRead::wrong_content:
            std::fprintf(out, "error: Wrong file  %s !\n", SIDE_FILE);
            return alert(e, out);
    }
    if (read_board(e, paths[1]) != FileRead::ok) {
        std::fprintf(out, "error: file  %s  not found!\n", BOARD_FILE);
        return alert(e, out);
    }
    read_time_limits(e, paths[2]);
    // The manager's optional files: a per-move cap in ms, and a line for its display.
    read_info_file(e, paths[3]);

    const int move = decide_move(e, out);
    if (move < 0) return alert(e, out);
    const std::string& message_path = paths[4];
    if (!message_path.empty()) write_message(message_path, search_summary(e, move));
    if (!write_move(side_path, move)) {
        std::fprintf(out, "error: file  %s  cannot be written!\n", SIDE_FILE);
        return alert(e, out);
    }
    return 0;
}

}  // namespace pentad
