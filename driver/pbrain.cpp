// The pipe front end. Commands are parsed leniently (any case, blanks around words and
// numbers), coordinates strictly; a bad command gets an ERROR and changes nothing.
#include "driver/pbrain.h"

#include "common/text.h"
#include "common/version.h"
#include "driver/exact_brain.h"
#include "driver/files.h"

namespace pentad {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// An input of blanks alone ends with b equal to e and gives the empty string, which handle() skips
// and parse_number() gets as an empty range. Line ends need no care, since read_commands() has
// removed them.
std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && is_blank(s[b])) ++b;
    while (e > b && is_blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string upper(std::string s) {
    for (char& c : s) c = ascii_upper(c);
    return s;
}

// The first word and the trimmed rest.
void split_word(const std::string& text, std::string& word, std::string& rest) {
    std::size_t i = 0;
    while (i < text.size() && !is_blank(text[i])) ++i;
    // With no blank in the text, i stops at its size and the rest is empty: "TURN 10,9" gives
    // "TURN" and "10,9", "BEGIN" gives "BEGIN" and "".
    word = text.substr(0, i);
    rest = trim(text.substr(i));
}

// A whole decimal number with an optional sign, blanks around it allowed, of at most 18
// digits; false for anything else.
bool parse_number(const std::string& raw, int64_t& value) {
    constexpr int64_t LARGEST = 999999999999999999;
    const std::string s = trim(raw);
    return parse_integer(s.data(), s.data() + s.size(), -LARGEST, LARGEST, value);
}

// Comma-separated numbers: exactly `count` of them.
bool parse_fields(const std::string& text, int count, int64_t* fields) {
    std::size_t start = 0;
    for (int k = 0; k < count; ++k) {
        const std::size_t comma = text.find(',', start);
        const bool last = k == count - 1;
        // The last field must have no comma after it and every earlier one must have one, so the
        // count is exact. For three fields, "1,2" fails at k = 1 (comma missing) and "1,2,3,4" at
        // k = 2 (comma left over). Fields before the failing one are already stored, so callers
        // use the array only on true.
        if (last != (comma == std::string::npos)) return false;
        const std::string field = text.substr(start, last ? std::string::npos : comma - start);
        if (!parse_number(field, fields[k])) return false;
        start = comma + 1;
    }
    return true;
}

// Tested on the 64-bit values, before a cell index is formed or narrowed to int.
bool on_board(int64_t x, int64_t y) { return x >= 0 && x < BOARD_SIZE && y >= 0 && y < BOARD_SIZE; }

std::string coords(int64_t x, int64_t y) { return std::to_string(x) + "," + std::to_string(y); }

// A command echoed back: control and non-ASCII bytes shown as '?'.
std::string printable(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    return out;
}

// Only the upper end is cut, as the callers pass no negative value: 3000000000 becomes 2147483647.
int32_t clamp32(int64_t v) { return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v); }

}  // namespace

// The members are initialized in the order of their declaration: clock_ must come before
// own_brain_, which is given a reference to it, and own_brain_ before brain_, which points into
// it.
PipeBrain::PipeBrain(Platform& platform, bool deepen)
    : clock_(platform), own_brain_(std::make_unique<ExactBrain>(clock_, deepen)), brain_(own_brain_.get()) {}

int32_t PipeBrain::turn_time_s() const {
    if (timeout_turn_ < 0) return 30;  // no INFO yet: the default of the file protocol
    if (timeout_turn_ == 0) return 0;  // play at once: the 500 ms floor
    // 2147483 seconds, the largest whole number whose milliseconds still fit in 32 bits.
    return INT32_MAX / 1000;           // the cap in ms below decides
}

int32_t PipeBrain::info_timeout_turn_ms() const { return timeout_turn_ > 0 ? clamp32(timeout_turn_) : 0; }

// The order of the tests decides: a match limit of 0 wins even over a TIME_LEFT that was sent,
// then the time left counts, even when it is 0, and the whole match time serves only until a
// TIME_LEFT arrives.
int32_t PipeBrain::game_time_ms() const {
    if (timeout_match_ == 0) return INT32_MAX;  // no match limit
    if (time_left_ >= 0) return clamp32(time_left_);
    if (timeout_match_ > 0) return clamp32(timeout_match_);
    return 180000;
}

void PipeBrain::answer(std::FILE* out, const std::string& text) {
    std::fputs(text.c_str(), out);
    std::fputc('\n', out);
    // Output to a pipe is usually buffered in blocks; without the flush the manager could wait for
    // an answer still held here.
    std::fflush(out);
}

// BEGIN, TURN and DONE all end here. A full board is answered before the brain is asked.
void PipeBrain::play(std::FILE* out) {
    int stones = 0;
    for (uint8_t s : board_) stones += s != 0;
    if (stones == CELLS) {
        answer(out, "ERROR no empty cell on the board");
        return;
    }
    // The side to move is not sent: the board holds only OWN and OPPONENT, and the exact brain
    // derives the letters from the number of stones. The calendar seconds, cut to 32 bits, are the
    // random seed.
    const MoveRequest request{board_,         turn_time_s(), info_timeout_turn_ms(), game_time_ms(), max_memory_,
                              static_cast<uint32_t>(clock_.calendar_seconds())};
    const MoveAnswer move = brain_->decide(request, clock_);
    // No stone of ours is placed on a failure, but an opponent's stone set by TURN stays.
    if (move.cell < 0) {
        answer(out, "ERROR " + move.text);
        return;
    }
    answer(out, "MESSAGE " + move.text);
    // The brain only returns its move; it must be recorded here, or the next request would lack
    // our stone and the cell would still count as empty.
    board_[move.cell] = OWN;
    answer(out, move_text(move.cell));
}

void PipeBrain::handle_info(const std::string& args, std::FILE* out) {
    std::string key, value;
    split_word(args, key, value);
    key = upper(key);
    int64_t v = 0;
    // Taken before the number is parsed, because its value is text; blanks inside the path are
    // kept.
    if (key == "FOLDER") {
        folder_ = value;
        return;
    }
    if (!parse_number(value, v)) return;  // INFO is never answered, not even when bad
    // -1 is reserved for "not sent", so a negative value is stored as 0: TIMEOUT_TURN -5 then
    // means play at once.
    if (v < 0) v = 0;
    if (key == "TIMEOUT_TURN") timeout_turn_ = v;
    else if (key == "TIMEOUT_MATCH") timeout_match_ = v;
    else if (key == "TIME_LEFT") time_left_ = v;
    else if (key == "MAX_MEMORY") max_memory_ = v;
    else if (key == "GAME_TYPE") game_type_ = v;
    else if (key == "RULE") {
        rule_ = v;
        if (v != 0 && !rule_warned_) {
            rule_warned_ = true;
            answer(out, "MESSAGE only freestyle is supported");
        }
    }
}

void PipeBrain::handle_board_line(const std::string& line, std::FILE* out) {
    int64_t f[3];
    if (!parse_fields(line, 3, f)) {
        answer(out, "ERROR malformed board line, expected x,y,who: " + printable(line));
        return;
    }
    // Must come before the board is indexed. After an error in_board_ stays set, so the following
    // lines are still read as stones.
    if (!on_board(f[0], f[1])) {
        answer(out, "ERROR " + coords(f[0], f[1]) + " is off the board");
        return;
    }
    if (f[2] < 1 || f[2] > 3) {
        answer(out, "ERROR who must be 1, 2 or 3: " + printable(line));
        return;
    }
    // Rows follow one another, x being the column: "3,2,1" is cell 20 * 2 + 3 = 43.
    uint8_t& cell = board_[BOARD_SIZE * f[1] + f[0]];
    if (cell != 0) {
        answer(out, "ERROR " + coords(f[0], f[1]) + " is occupied");
        return;
    }
    // 3 marks a stone of a winning line in a continuous game; it plays as the opponent's.
    cell = f[2] == 1 ? OWN : OPPONENT;
}

void PipeBrain::clear_board() {
    for (uint8_t& c : board_) c = 0;
}

// Checks form and range only. Whether the cell must be empty (TURN) or taken (TAKEBACK) is left to
// the caller.
int PipeBrain::target_cell(const std::string& args, const char* command, std::FILE* out) {
    int64_t f[2];
    if (!parse_fields(args, 2, f)) {
        answer(out, "ERROR malformed coordinates for " + std::string(command) + ", expected x,y: " + printable(args));
        return -1;
    }
    if (!on_board(f[0], f[1])) {
        answer(out, "ERROR " + coords(f[0], f[1]) + " is off the board");
        return -1;
    }
    return static_cast<int>(BOARD_SIZE * f[1] + f[0]);
}

void PipeBrain::handle_start(const std::string& command, const std::string& args, std::FILE* out) {
    // START n, or RECTSTART width,height: only the square 20 x 20 is played.
    int64_t size[2] = {0, 0};
    const bool square20 = command == "START"
                              ? parse_number(args, size[0]) && size[0] == BOARD_SIZE
                              : parse_fields(args, 2, size) && size[0] == BOARD_SIZE && size[1] == BOARD_SIZE;
    // A refused size leaves the board and the brain's game as they were.
    if (!square20) {
        answer(out, "ERROR only a 20x20 board is supported");
        return;
    }
    clear_board();
    brain_->new_game();
    answer(out, "OK");
}

void PipeBrain::handle_turn(const std::string& args, std::FILE* out) {
    const int cell = target_cell(args, "TURN", out);
    if (cell < 0) return;
    if (board_[cell] != 0) {
        answer(out, "ERROR " + move_text(cell) + " is occupied");
        return;
    }
    board_[cell] = OPPONENT;
    play(out);
}

void PipeBrain::handle_takeback(const std::string& args, std::FILE* out) {
    const int cell = target_cell(args, "TAKEBACK", out);
    if (cell < 0) return;
    if (board_[cell] == 0) {
        answer(out, "ERROR no stone on " + move_text(cell));
        return;
    }
    // A stone of either side may be removed. The next request carries the whole board, so the
    // change reaches the brain with it.
    board_[cell] = 0;
    answer(out, "OK");
}

bool PipeBrain::handle(const std::string& line, std::FILE* out) {
    // Restarted before any parsing, so the elapsed time a brain sees includes the handling of the
    // command.
    clock_.restart();
    const std::string text = trim(line);
    if (text.empty()) return true;
    std::string word, args;
    split_word(text, word, args);
    const std::string command = upper(word);

    // Tested ahead of in_board_, so END also stops the program in the middle of a BOARD list.
    if (command == "END") return false;
    if (in_board_) {
        // Between BOARD and DONE every other line is a stone.
        if (command == "DONE") {
            // Cleared before play(), so the next line is a command again even if the move ends in
            // an ERROR.
            in_board_ = false;
            play(out);
        } else {
            handle_board_line(text, out);
        }
        return true;
    }
    if (command == "START" || command == "RECTSTART") {
        handle_start(command, args, out);
    } else if (command == "RESTART") {
        clear_board();
        brain_->new_game();
        answer(out, "OK");
    } else if (command == "BEGIN") {
        // The board is not cleared: the brain moves on whatever position is kept.
        play(out);
    } else if (command == "TURN") {
        handle_turn(args, out);
    } else if (command == "BOARD") {
        clear_board();
        // Nothing is answered yet; the reply is the move that DONE asks for.
        in_board_ = true;
    } else if (command == "INFO") {
        handle_info(args, out);
    } else if (command == "ABOUT") {
        answer(out, std::string("name=\"") + brain_->name() + "\", version=\"" + version() +
                        "\", author=\"the Pentad developers\", country=\"unknown\"");
    } else if (command == "TAKEBACK") {
        handle_takeback(args, out);
    } else {
        answer(out, "UNKNOWN command " + printable(text));
    }
    return true;
}

namespace {

int read_commands(std::FILE* in, std::FILE* out, PipeBrain& brain) {
    std::string line;
    // c is an int so that the byte 0xFF stays distinct from EOF.
    for (int c; (c = std::getc(in)) != EOF;) {
        if (c == '\n' || c == '\r') {
            // A CR LF pair gives one empty line in between, which is skipped.
            if (!brain.handle(line, out)) return 0;
            line.clear();
        } else if (line.size() < PipeBrain::MAX_LINE) {
            // Beyond MAX_LINE the bytes are dropped up to the line end, so the tail of a long line
            // is not taken for a new command.
            line.push_back(static_cast<char>(c));
        }
    }
    // A last command without a line end is still carried out.
    if (!line.empty()) brain.handle(line, out);
    return 0;
}

}  // namespace

std::string pipe_brain_usage(const char* program, const char* what) {
    return std::string("usage: ") + program + " [-h | --help | --version]\n" + what +
           "\nIt plays five in a row (20 x 20, freestyle) as a Gomocup pipe brain: a manager starts it\n"
           "once per game and sends commands on standard input (START 20, INFO, BEGIN, TURN x,y,\n"
           "BOARD ... DONE, TAKEBACK, RESTART, ABOUT, END); moves and answers come on standard output.";
}

int run_pipe(std::FILE* in, std::FILE* out, Platform& platform, bool deepen) {
    PipeBrain brain(platform, deepen);
    return read_commands(in, out, brain);
}

int run_pipe(std::FILE* in, std::FILE* out, Platform& platform, Brain& brain) {
    // This front end borrows the caller's brain and leaves own_brain_ null, so the brain is not
    // destroyed with it.
    PipeBrain front(platform, brain);
    return read_commands(in, out, front);
}

}  // namespace pentad
