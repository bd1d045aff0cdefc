// pentad-tool's command line: the sub-command named by argv[1] with the arguments after
// it, --help for the tool or for one command, --version. The program and the web module
// both run the tool through here.
#include <cstdio>
#include <cstring>

#include "apps/tool/commands.h"
#include "driver/program_options.h"

namespace pentad::tool {

namespace {

bool is_help(const char* arg) { return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0; }

}  // namespace

int run_tool(int argc, char** argv) {
    struct Command {
        const char* name;
        int (*run)(int, char**);
        const char* usage;
    };
    static const Command commands[] = {
        {"dump-resources", cmd_dump_resources, DUMP_RESOURCES_USAGE},
        {"eval", cmd_eval, EVAL_USAGE},
        {"gen", cmd_gen, GEN_USAGE},
        {"think", cmd_think, THINK_USAGE},
        {"bench", cmd_bench, BENCH_USAGE},
        {"tactics", cmd_tactics, TACTICS_USAGE},
        {"fit-eval", cmd_fit_eval, FIT_EVAL_USAGE},
    };
    if (argc >= 2 && (is_help(argv[1]) || std::strcmp(argv[1], "help") == 0)) {
        for (const Command& c : commands) std::printf("%s\n", c.usage);
        std::printf("usage: pentad-tool --version\n");
        return flushed_status();
    }
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", version_line("pentad-tool").c_str());
        return flushed_status();
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: pentad-tool dump-resources|eval|gen|think|bench|tactics|fit-eval [ARGS] (--help for more)\n");
        return 2;
    }
    for (const Command& c : commands) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        for (int i = 2; i < argc; ++i) {
            if (is_help(argv[i])) {
                std::printf("%s\n", c.usage);
                return flushed_status();
            }
        }
        return c.run(argc - 2, argv + 2);
    }
    std::fprintf(stderr, "pentad-tool: unknown command '%s' (--help lists the commands)\n", argv[1]);
    return 2;
}

}  // namespace pentad::tool
