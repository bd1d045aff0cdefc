// The protocol files. Every reader streams its file character by character, so tokens
// and lines of any length, binary bytes and NULs are consumed without a fixed buffer.
// The move file is replaced in one step (driver/file_system.h), so a manager polling it
// never reads half a move.
#include "driver/files.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/text.h"
#include "os/file_system.h"

namespace pentad {

namespace {

constexpr int END = -1;

// White space as the C locale's isspace has it.
bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Character sources for the parsers: next() gives the next byte 0..255 or END. Both end
// after MAX_FILE_BYTES, far beyond any real protocol file, so that a huge file still
// ends the run at once (only regular files are read: a FIFO or a device is refused
// when it is opened).
struct FileSource {
    std::FILE* f;
    std::size_t left = MAX_FILE_BYTES;
    int next() {
        if (left == 0) return END;
        --left;
        int c = std::getc(f);
        return c == EOF ? END : c;
    }
};
struct TextSource {
    const std::string& s;
    std::size_t i = 0;
    int next() { return i < s.size() && i < MAX_FILE_BYTES ? static_cast<unsigned char>(s[i++]) : END; }
};

char board_letter(int c) {
    if (c == 'X' || c == 'x') return 'X';
    if (c == 'O' || c == 'o') return 'O';
    return '-';
}

template <class Source> void parse_board(Engine& e, Source& src) {
    int c = src.next();
    for (int row = 0; row < BOARD_SIZE; ++row) {
        char* cells = e.game.board_letters + BOARD_SIZE * row;
        std::memset(cells, '-', BOARD_SIZE);
        while (c != END && is_space(c)) c = src.next();
        // Characters after the twentieth of a token are read and dropped; after the
        // twentieth of the last row nothing more can count, and reading stops.
        const bool last = row == BOARD_SIZE - 1;
        for (int k = 0; c != END && !is_space(c); ++k) {
            if (k < BOARD_SIZE) cells[k] = board_letter(c);
            if (last && k == BOARD_SIZE - 1) break;
            c = src.next();
        }
    }
}

enum class Number { ok, none, too_large };

// One "%d": white space, an optional sign, decimal digits. A number outside the signed
// 32-bit range is consumed but reported too_large, and the caller keeps its initial
// value rather than taking a wrapped or clamped one (a clamped 2^31-1 seconds would
// only overflow later arithmetic on the limit).
template <class Source> Number parse_int(Source& src, int& c, int32_t& value) {
    while (c != END && is_space(c)) c = src.next();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = src.next();
    }
    if (c == END || c < '0' || c > '9') return Number::none;
    int64_t v = 0;
    bool too_large = false;
    for (; c != END && c >= '0' && c <= '9'; c = src.next()) {
        if (!too_large) {
            v = v * 10 + (c - '0');
            if (v > int64_t{INT32_MAX} + 1) too_large = true;
        }
    }
    if (negative) v = -v;
    if (too_large || v > INT32_MAX || v < INT32_MIN) return Number::too_large;
    value = static_cast<int32_t>(v);
    return Number::ok;
}

// A present file: the initial values 30 and 180 stand until a number replaces them.
// When the first number is missing the second is not looked for (as "%d" would fail
// again at the same character).
template <class Source> void parse_time_limits(Engine& e, Source& src) {
    e.limits.turn_time_s = 30;
    e.limits.game_time_ms = 180;
    int c = src.next();
    if (parse_int(src, c, e.limits.turn_time_s) == Number::none) return;
    parse_int(src, c, e.limits.game_time_ms);
}

// "key value" lines; only a positive timeout_turn is taken. Keys longer than any known
// key are not stored in full, so a line of any length costs no memory. A UTF-8 byte
// order mark at the start of the file, as editors on Windows write one, is no part of
// the first key.
template <class Source> void parse_info(Engine& e, Source& src) {
    static constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";
    int c = src.next();
    bool first = c == static_cast<unsigned char>(BYTE_ORDER_MARK[0]);  // the file's first key
    while (c != END) {
        while (c != END && is_space(c)) c = src.next();
        std::string key;
        for (; c != END && !is_space(c); c = src.next())
            if (key.size() < 32) key.push_back(static_cast<char>(c));
        if (first && key.rfind(BYTE_ORDER_MARK, 0) == 0) key.erase(0, 3);
        first = false;
        while (c == ' ' || c == '\t') c = src.next();
        if (c != END && c != '\n' && c != '\r' && equal_ignoring_case(key.c_str(), "timeout_turn")) {
            int32_t v = 0;
            if (parse_int(src, c, v) == Number::ok && v > 0) e.limits.info_timeout_turn_ms = v;
        }
        while (c != END && c != '\n' && c != '\r') c = src.next();
    }
}

}  // namespace

void find_protocol_files(const std::string& dir, const char* const* names, int count, std::string* paths) {
    directory_entries_named(dir, names, count, paths);
    for (int i = 0; i < count; ++i)
        if (!paths[i].empty()) paths[i] = dir + "/" + paths[i];
}

FileRead read_side_letter(Engine& e, const std::string& path) {
    std::FILE* f = open_regular_file(path);
    if (!f) return FileRead::not_found;
    int c = std::getc(f);
    std::fclose(f);
    if (c == EOF) return FileRead::wrong_content;
    e.game.side_letter = static_cast<char>(c);
    if (c != 'x' && c != 'X' && c != 'o' && c != 'O') return FileRead::wrong_content;
    return FileRead::ok;
}

FileRead read_board(Engine& e, const std::string& path) {
    std::FILE* f = open_regular_file(path);
    if (!f) return FileRead::not_found;
    FileSource src{f};
    parse_board(e, src);
    std::fclose(f);
    return FileRead::ok;
}

void read_board_text(Engine& e, const std::string& text) {
    TextSource src{text};
    parse_board(e, src);
}

void read_time_limits(Engine& e, const std::string& path) {
    std::FILE* f = open_regular_file(path);
    if (!f) {
        e.limits.turn_time_s = 30;
        e.limits.game_time_ms = 180000;
        return;
    }
    FileSource src{f};
    parse_time_limits(e, src);
    std::fclose(f);
}

void read_info_file(Engine& e, const std::string& path) {
    std::FILE* f = open_regular_file(path);
    if (!f) return;
    FileSource src{f};
    parse_info(e, src);
    std::fclose(f);
}

std::string move_text(int cell) {
    char text[32];
    std::snprintf(text, sizeof text, "%d,%d", cell % BOARD_SIZE, cell / BOARD_SIZE);
    return text;
}

bool write_move(const std::string& path, int cell) { return replace_file(path, move_text(cell)); }

bool write_message(const std::string& path, const std::string& line) {
    if (!is_regular_file(path)) return false;  // a FIFO would wait for a reader
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fputs((line + "\n").c_str(), f) >= 0;
    return (std::fclose(f) == 0) && ok;
}

}  // namespace pentad
