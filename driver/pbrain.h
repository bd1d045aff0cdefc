// The pipe front end: Pentad as a brain of the Gomocup protocol, reading commands from
// standard input and answering on standard output. It keeps the board and the
// manager's settings between commands and asks its brain (common/brain.h) for every move:
// by default the exact engine (driver/exact_brain.h), whose every move is one whole engine
// decision on a fresh Engine built from that board, so a position gets the same move as
// through the protocol files for the same seed and date.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "common/brain.h"
#include "common/platform.h"
#include "common/types.h"

namespace pentad {

// The platform the front end hands to its engines: the caller's services, with the
// elapsed-time clock restarted whenever a command arrives.
class CommandClock : public Platform {
public:
    explicit CommandClock(Platform& base) : base_(base), start_ms_(base.elapsed_ms()) {}
    void restart() { start_ms_ = base_.elapsed_ms(); }
    int64_t calendar_seconds() override { return base_.calendar_seconds(); }
    Date utc_date() override { return base_.utc_date(); }
    int64_t elapsed_ms() override { return base_.elapsed_ms() - start_ms_; }
    void tone(int hz, int ms) override { base_.tone(hz, ms); }
    void pause(int ms) override { base_.pause(ms); }

private:
    Platform& base_;
    int64_t start_ms_;
};

// What a pipe brain prints for --help: the usage line of the program, what it is (a
// sentence of its own, such as "Pentad's exact engine"), then how a manager talks to it.
std::string pipe_brain_usage(const char* program, const char* what);

class PipeBrain {
public:
    static constexpr int OWN = 1, OPPONENT = 2;
    static constexpr std::size_t MAX_LINE = 1024;  // longer command lines are cut

    // The exact engine; deepen: every move is decided in the deepening mode (the
    // pbrain-pentad-deep program).
    explicit PipeBrain(Platform& platform, bool deepen = false);
    // Another brain, which outlives the front end.
    PipeBrain(Platform& platform, Brain& brain) : clock_(platform), brain_(&brain) {}

    // One command line, its line end removed. Answers go to out, each flushed.
    // Returns false after END.
    bool handle(const std::string& line, std::FILE* out);

    // 0 empty, OWN or OPPONENT.
    int stone(int x, int y) const { return board_[BOARD_SIZE * y + x]; }

    // The manager's settings as kept (-1: not sent).
    int64_t max_memory() const { return max_memory_; }
    int64_t game_type() const { return game_type_; }
    int64_t rule() const { return rule_; }
    const std::string& folder() const { return folder_; }

    // The limits the next move's engine gets.
    int32_t turn_time_s() const;
    int32_t info_timeout_turn_ms() const;
    int32_t game_time_ms() const;

private:
    void answer(std::FILE* out, const std::string& text);
    void play(std::FILE* out);
    void clear_board();
    // The cell named by the command's arguments "x,y", or -1 after an ERROR answered.
    int target_cell(const std::string& args, const char* command, std::FILE* out);
    void handle_start(const std::string& command, const std::string& args, std::FILE* out);
    void handle_turn(const std::string& args, std::FILE* out);
    void handle_takeback(const std::string& args, std::FILE* out);
    void handle_info(const std::string& args, std::FILE* out);
    void handle_board_line(const std::string& line, std::FILE* out);

    CommandClock clock_;
    std::unique_ptr<Brain> own_brain_;  // the exact engine, when no brain was given
    Brain* brain_;
    uint8_t board_[CELLS] = {};
    bool in_board_ = false;    // between BOARD and DONE
    bool rule_warned_ = false; // "only freestyle" said once

    // INFO values, -1 while the manager has not sent them.
    int64_t timeout_turn_ = -1;
    int64_t timeout_match_ = -1;
    int64_t time_left_ = -1;
    int64_t max_memory_ = -1;
    int64_t game_type_ = -1;
    int64_t rule_ = -1;
    std::string folder_;
};

// Reads command lines (CR LF, LF or CR ends; empty lines skipped; lines longer than
// PipeBrain::MAX_LINE cut) from in until END or the end of input. Returns 0.
int run_pipe(std::FILE* in, std::FILE* out, Platform& platform, bool deepen = false);
int run_pipe(std::FILE* in, std::FILE* out, Platform& platform, Brain& brain);

}  // namespace pentad
