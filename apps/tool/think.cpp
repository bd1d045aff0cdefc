// pentad-tool think (stub until built).
#include "apps/tool/commands.h"
namespace pentad::tool {
int cmd_think(int, char**) { return usage_error("think: not built yet"); }
}  // namespace pentad::tool
