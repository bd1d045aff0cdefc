// pentad-tool gen (stub until built).
#include "apps/tool/commands.h"
namespace pentad::tool {
int cmd_gen(int, char**) { return usage_error("gen: not built yet"); }
}  // namespace pentad::tool
