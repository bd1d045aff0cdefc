// The sub-commands of pentad-tool; each takes the arguments after its name.
#pragma once

namespace pentad::tool {

int cmd_dump_resources(int argc, char** argv);
int cmd_eval(int argc, char** argv);
int cmd_gen(int argc, char** argv);
int cmd_think(int argc, char** argv);
int cmd_bench(int argc, char** argv);

// One line on standard error, exit status 2.
int usage_error(const char* message);

}  // namespace pentad::tool
