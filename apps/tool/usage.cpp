// Usage errors and the exit status of pentad-tool.
#include <cstdio>

#include "apps/tool/commands.h"

namespace pentad::tool {

int usage_error(const char* message) {
    std::fprintf(stderr, "pentad-tool: %s\n", message);
    return 2;
}

int flushed_status() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "pentad-tool: cannot write the output\n");
    return 2;
}

}  // namespace pentad::tool
