// Usage errors of pentad-tool.
#include <cstdio>

#include "apps/tool/commands.h"

namespace pentad::tool {

int usage_error(const char* message) {
    std::fprintf(stderr, "pentad-tool: %s\n", message);
    return 2;
}

}  // namespace pentad::tool
