// pentad-tool: developer sub-commands (dump-resources, eval, gen, think, bench).
// `pentad-tool --help` prints the usage of every command, `pentad-tool SUB --help` the
// usage of one, `pentad-tool --version` the version, each on standard output with exit
// status 0. Every error, an exception included, prints one line on standard error and
// exits with status 2.
#include <exception>
#include <string>

#include "apps/tool/commands.h"

int main(int argc, char** argv) {
    try {
        return pentad::tool::run_tool(argc, argv);
    } catch (const std::exception& error) {
        return pentad::tool::usage_error((std::string("error: ") + error.what()).c_str());
    } catch (...) {
        return pentad::tool::usage_error("unexpected error");
    }
}
