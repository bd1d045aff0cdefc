// The time rules through the real programs, timed from outside as a manager times them:
// a pbrain-pentad move from its command to its answer under caps in milliseconds and
// under a game clock running low, a whole pentad run, start-up included, under an
// INFO.DAT cap and a game time nearly spent, and whole games of Pentad against itself on
// a game clock of 3 s a side, through each protocol. Each move must stay below its cap
// and no clock may go below zero; the margin is the reserve the engine keeps.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/temp_dir.h"

namespace pentad {
namespace {

using test::TempDir;
using Clock = std::chrono::steady_clock;

const std::string PBRAIN = PENTAD_BIN_DIR "/pbrain-pentad";
const std::string PENTAD = PENTAD_BIN_DIR "/pentad";

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// pbrain-pentad on two pipes: commands in, answer lines out.
class LiveBrain {
public:
    LiveBrain() {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
            ::execl(PBRAIN.c_str(), PBRAIN.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~LiveBrain() {
        if (to_ >= 0) ::close(to_);
        if (from_ >= 0) ::close(from_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    LiveBrain(const LiveBrain&) = delete;
    LiveBrain& operator=(const LiveBrain&) = delete;

    void send(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(::write(to_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // The next answer that is not a MESSAGE line; "" after 20 s or at the end of output.
    std::string answer() {
        for (;;) {
            const std::string line = read_line();
            if (line.rfind("MESSAGE", 0) != 0) return line;
        }
    }
    // The time from sending a command to its answer (not a MESSAGE), in ms.
    double timed(const std::string& command, std::string& reply) {
        const auto start = Clock::now();
        send(command);
        reply = answer();
        return ms_since(start);
    }

private:
    std::string read_line() {
        std::string line;
        for (;;) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd p{from_, POLLIN, 0};
            if (::poll(&p, 1, 20000) <= 0) return "";
            char chunk[4096];
            const ssize_t n = ::read(from_, chunk, sizeof chunk);
            if (n <= 0) return "";
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

bool parse_move(const std::string& s, int& x, int& y) {
    char rest = 0;
    return std::sscanf(s.c_str(), "%d,%d%c", &x, &y, &rest) == 2 && x >= 0 && x < 20 && y >= 0 && y < 20;
}

bool is_move(const std::string& s) {
    int x = -1, y = -1;
    return parse_move(s, x, y);
}

// A game's board as the manager keeps it: rows of '-', 'x' and 'o'.
struct Board {
    std::string rows[20];
    Board() {
        for (std::string& r : rows) r.assign(20, '-');
    }
    std::string text() const {
        std::string t;
        for (const std::string& r : rows) t += r + "\n";
        return t;
    }
    // The stone just put at (x, y) makes five or more in a row.
    bool five_through(int x, int y) const {
        const char c = rows[y][x];
        for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}}) {
            int run = 1;
            for (int s : {1, -1})
                for (int k = 1; k < 5; ++k) {
                    const int cx = x + s * k * dx, cy = y + s * k * dy;
                    if (cx < 0 || cx >= 20 || cy < 0 || cy >= 20 || rows[cy][cx] != c) break;
                    ++run;
                }
            if (run >= 5) return true;
        }
        return false;
    }
};

// The game clock of both sides: the time each has left, and the least it ever had.
struct GameClock {
    double left[2];
    double least;
    explicit GameClock(double ms) : left{ms, ms}, least(ms) {}
    void spend(int side, double ms) {
        left[side] -= ms;
        least = std::min(least, left[side]);
    }
};

// Opponent moves of an opening that searches: the first three of these cells that Pentad
// has not taken (its answers depend on how far each search got).
const char* const OPPONENT_MOVES[] = {"10,10", "11,11", "9,11", "12,9", "8,12", "12,12"};

TEST(PipeTiming, MillisecondCapsAreKept) {
    for (int cap : {100, 300, 1000}) {
        LiveBrain brain;
        brain.send("START 20");
        ASSERT_EQ(brain.answer(), "OK");
        brain.send("INFO timeout_turn " + std::to_string(cap));
        brain.send("INFO timeout_match 0");
        std::vector<std::string> taken;
        int played = 0;
        for (const char* move : OPPONENT_MOVES) {
            if (played == 3) break;
            if (std::find(taken.begin(), taken.end(), move) != taken.end()) continue;
            std::string reply;
            const double ms = brain.timed(std::string("TURN ") + move, reply);
            ASSERT_TRUE(is_move(reply)) << reply;
            EXPECT_LT(ms, cap) << "cap " << cap << " ms, after " << move;
            taken.push_back(reply);
            ++played;
        }
    }
}

TEST(PipeTiming, ALowGameClockIsNotRunOut) {
    for (int left : {1000, 300, 100, 50}) {
        LiveBrain brain;
        brain.send("START 20");
        ASSERT_EQ(brain.answer(), "OK");
        brain.send("INFO timeout_turn 5000");
        brain.send("INFO timeout_match 20000");
        brain.send("INFO time_left " + std::to_string(left));
        std::string reply;
        const double ms = brain.timed("TURN 10,10", reply);
        ASSERT_TRUE(is_move(reply)) << reply;
        EXPECT_LT(ms, left / 2.0) << left << " ms left";
    }
}

// One whole run of pentad in dir, timed from the start of the process to its exit.
double timed_run(const TempDir& dir, int& status) {
    const std::string command = "cd '" + dir.path + "' && exec '" + PENTAD + "' > stdout.txt 2> stderr.txt";
    const auto start = Clock::now();
    status = std::system(command.c_str());
    return ms_since(start);
}

TEST(FileTiming, AnInfoDatCapBoundsTheWholeRun) {
    for (int cap : {300, 1000}) {
        TempDir dir;
        dir.write("tah.dat", "o");
        dir.write("plocha.dat", "\n\n\n\n\n\n\n\n\n\n----------x\n");
        dir.write("timeouts.dat", "30 180000");
        dir.write("INFO.DAT", "timeout_turn " + std::to_string(cap) + "\n");
        int status = -1;
        const double ms = timed_run(dir, status);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(is_move(dir.read("tah.dat"))) << dir.read("tah.dat");
        EXPECT_LT(ms, cap) << "cap " << cap << " ms";
    }
}

// Pentad against itself through the files, "1 3000" for each side at the start: each
// run's wall time, start-up included, comes off its side's game time, which the next
// time file carries.
TEST(FileTiming, AWholeGameOnAGameClockNeverRunsItOut) {
    constexpr double GAME_MS = 3000;
    TempDir dir;
    Board board;
    GameClock clock(GAME_MS);
    int plies = 0;
    for (; plies < 400; ++plies) {
        const int side = plies % 2;
        const char letter = "xo"[side];
        dir.write("tah.dat", std::string(1, letter));
        dir.write("plocha.dat", board.text());
        dir.write("timeouts.dat", "1 " + std::to_string(static_cast<int>(clock.left[side])));
        int status = -1;
        clock.spend(side, timed_run(dir, status));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ply " << plies + 1;
        ASSERT_GE(clock.left[side], 0) << letter << " lost on time at ply " << plies + 1;
        int x = -1, y = -1;
        ASSERT_TRUE(parse_move(dir.read("tah.dat"), x, y)) << dir.read("tah.dat");
        ASSERT_EQ(board.rows[y][x], '-') << "ply " << plies + 1 << ": " << x << "," << y;
        board.rows[y][x] = letter;
        if (board.five_through(x, y)) break;
    }
    std::printf("file game: %d plies, least time left %.0f ms of %.0f\n", plies + 1, clock.least, GAME_MS);
}

// The same through the pipe: timeout_turn 1000, timeout_match 3000, and each side's
// time_left before every move, counted down by the time from its command to its answer.
TEST(PipeTiming, AWholeGameOnAGameClockNeverRunsItOut) {
    constexpr double GAME_MS = 3000;
    LiveBrain brains[2];
    for (LiveBrain& b : brains) {
        b.send("START 20");
        ASSERT_EQ(b.answer(), "OK");
        b.send("INFO timeout_turn 1000");
        b.send("INFO timeout_match 3000");
        b.send("INFO rule 0");
    }
    Board board;
    GameClock clock(GAME_MS);
    std::string last;
    int plies = 0;
    for (; plies < 400; ++plies) {
        const int side = plies % 2;
        brains[side].send("INFO time_left " + std::to_string(static_cast<int>(clock.left[side])));
        std::string reply;
        const double ms = brains[side].timed(last.empty() ? "BEGIN" : "TURN " + last, reply);
        clock.spend(side, ms);
        EXPECT_LT(ms, 1000) << "ply " << plies + 1;
        ASSERT_GE(clock.left[side], 0) << "side " << side + 1 << " lost on time at ply " << plies + 1;
        int x = -1, y = -1;
        ASSERT_TRUE(parse_move(reply, x, y)) << reply;
        ASSERT_EQ(board.rows[y][x], '-') << "ply " << plies + 1 << ": " << reply;
        board.rows[y][x] = "xo"[side];
        last = reply;
        if (board.five_through(x, y)) break;
    }
    std::printf("pipe game: %d plies, least time left %.0f ms of %.0f\n", plies + 1, clock.least, GAME_MS);
}

TEST(FileTiming, AGameTimeNearlySpentIsNotRunOut) {
    for (int left : {1000, 300}) {
        TempDir dir;
        dir.write("tah.dat", "o");
        dir.write("plocha.dat", "\n\n\n\n\n\n\n\n\n\n----------x\n");
        dir.write("timeouts.dat", "5 " + std::to_string(left));
        int status = -1;
        const double ms = timed_run(dir, status);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_LT(ms, left / 2.0) << left << " ms left";
    }
}

}  // namespace
}  // namespace pentad
