// pentad-tool bench (stub until built).
#include "apps/tool/commands.h"
namespace pentad::tool {
int cmd_bench(int, char**) { return usage_error("bench: not built yet"); }
}  // namespace pentad::tool
