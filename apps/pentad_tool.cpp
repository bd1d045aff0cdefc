// pentad-tool: developer sub-commands (dump-resources, eval, gen, think, bench).
// Errors in its use print one line on standard error and exit with status 2.
#include <cstdio>
#include <cstring>

#include "apps/tool/commands.h"

int main(int argc, char** argv) {
    struct Command {
        const char* name;
        int (*run)(int, char**);
    };
    static const Command commands[] = {
        {"dump-resources", pentad::tool::cmd_dump_resources},
        {"eval", pentad::tool::cmd_eval},
        {"gen", pentad::tool::cmd_gen},
        {"think", pentad::tool::cmd_think},
        {"bench", pentad::tool::cmd_bench},
    };
    if (argc < 2) {
        std::fprintf(stderr, "usage: pentad-tool dump-resources|eval|gen|think|bench [ARGS]\n");
        return 2;
    }
    for (const Command& c : commands)
        if (std::strcmp(argv[1], c.name) == 0) return c.run(argc - 2, argv + 2);
    std::fprintf(stderr, "pentad-tool: unknown command '%s'\n", argv[1]);
    return 2;
}
