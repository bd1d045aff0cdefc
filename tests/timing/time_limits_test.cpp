// The time rules through the real programs, timed from outside as a manager times them:
// a pbrain-pentad (and pbrain-pentad-strong) move from its command to its answer under caps
// in milliseconds and under a game clock running low, and a whole pentad run, start-up included, under an
// INFO.DAT cap and a game time nearly spent. Each move must stay below its cap; the
// margin is the reserve the engine keeps.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/temp_dir.h"

namespace pentad {
namespace {

using test::TempDir;
using Clock = std::chrono::steady_clock;

const std::string PBRAIN = PENTAD_BIN_DIR "/pbrain-pentad";
const std::string PBRAIN_STRONG = PENTAD_BIN_DIR "/pbrain-pentad-strong";
const std::string PENTAD = PENTAD_BIN_DIR "/pentad";

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A pipe brain on two pipes: commands in, answer lines out.
class LiveBrain {
public:
    explicit LiveBrain(const std::string& program) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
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

bool is_move(const std::string& s) {
    int x = -1, y = -1;
    char rest = 0;
    return std::sscanf(s.c_str(), "%d,%d%c", &x, &y, &rest) == 2 && x >= 0 && x < 20 && y >= 0 && y < 20;
}

// Opponent moves of an opening that searches: the first three of these cells that Pentad
// has not taken (its answers depend on how far each search got).
const char* const OPPONENT_MOVES[] = {"10,10", "11,11", "9,11", "12,9", "8,12", "12,12"};

class PipeTiming : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Brains, PipeTiming, ::testing::Values(PBRAIN, PBRAIN_STRONG),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param == PBRAIN ? "Exact" : "Strong";
                         });

TEST_P(PipeTiming, MillisecondCapsAreKept) {
    for (int cap : {100, 300, 1000}) {
        LiveBrain brain(GetParam());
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

TEST_P(PipeTiming, ALowGameClockIsNotRunOut) {
    for (int left : {1000, 300, 100, 50}) {
        LiveBrain brain(GetParam());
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
