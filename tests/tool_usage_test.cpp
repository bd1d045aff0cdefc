// pentad-tool as a whole: --help for the tool and for each command prints the usage on
// standard output with status 0, --version the version, and every error, of any command, prints one line on
// standard error and exits with status 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "common/version.h"
#include "tests/temp_dir.h"

namespace pentad {
namespace {

using test::TempDir;

int run_tool(const TempDir& dir, const std::string& args, const std::string& out = "stdout.txt") {
    const std::string command = "cd '" + dir.path + "' && '" PENTAD_BIN_DIR "/pentad-tool' " + args + " > " + out +
                                " 2> stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

const char* const COMMANDS[] = {"dump-resources", "eval", "gen", "think", "bench"};

TEST(ToolUsage, HelpPrintsTheUsage) {
    TempDir dir;
    for (const char* help : {"--help", "-h", "help"}) {
        ASSERT_EQ(run_tool(dir, help), 0) << help;
        const std::string out = dir.read("stdout.txt");
        for (const char* command : COMMANDS)
            EXPECT_NE(out.find(std::string("usage: pentad-tool ") + command + " "), std::string::npos) << command;
        EXPECT_EQ(dir.read("stderr.txt"), "");
    }
    for (const char* command : COMMANDS) {
        for (const char* args : {" --help", " board.txt --help", " -h"}) {
            ASSERT_EQ(run_tool(dir, std::string(command) + args), 0) << command << args;
            const std::string out = dir.read("stdout.txt");
            EXPECT_EQ(out.rfind(std::string("usage: pentad-tool ") + command + " ", 0), 0u) << out;
            EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
        }
    }
    EXPECT_FALSE(dir.exists("--help"));  // dump-resources --help writes no folder
    ASSERT_EQ(run_tool(dir, "--version"), 0);
    EXPECT_EQ(dir.read("stdout.txt"), std::string("pentad-tool ") + version() + "\n");
}

TEST(ToolUsage, EveryErrorExitsWithTwo) {
    TempDir dir;
    dir.write("board.txt", "");
    const char* const cases[] = {
        "",
        "frobnicate",
        "dump-resources",
        "dump-resources /nonexistent/dir",
        "dump-resources board.txt",  // a file, not a folder
        "eval",
        "gen board.txt --ply 99",
        "think board.txt --seed",
        "think board.txt --turn-time -1",
        "think board.txt --game-time -5",
        "think board.txt --date 2026-02-30",
        "think board.txt --date 2023-02-29",
        "think board.txt --date 2026-13-01",
        "eval .",                          // a directory as the board file
        "think .",
        "bench --budget 0",
        "bench --turn-time",
        "bench --turn-time 0",
        "bench --no-memo --frobnicate",
    };
    for (const char* args : cases) {
        EXPECT_EQ(run_tool(dir, args), 2) << args;
        const std::string err = dir.read("stderr.txt");
        EXPECT_FALSE(err.empty()) << args;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << args << ": " << err;
    }
    // A board file that never ends is read up to its first MiB, as the engine reads one.
    EXPECT_EQ(run_tool(dir, "eval /dev/zero"), 0) << dir.read("stderr.txt");
    // Output that cannot be written is an error as well.
    for (const char* args : {"eval board.txt", "gen board.txt", "--help"}) {
        EXPECT_EQ(run_tool(dir, args, "/dev/full"), 2) << args;
        EXPECT_NE(dir.read("stderr.txt"), "") << args;
    }
}

}  // namespace
}  // namespace pentad
