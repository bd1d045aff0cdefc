// pentad-tool dump-resources (stub until built).
#include "apps/tool/commands.h"
namespace pentad::tool {
int cmd_dump_resources(int, char**) { return usage_error("dump-resources: not built yet"); }
}  // namespace pentad::tool
