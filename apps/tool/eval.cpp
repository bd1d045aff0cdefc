// pentad-tool eval (stub until built).
#include "apps/tool/commands.h"
namespace pentad::tool {
int cmd_eval(int, char**) { return usage_error("eval: not built yet"); }
}  // namespace pentad::tool
