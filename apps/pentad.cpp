// The engine program: one move through the file protocol in the current directory.
#include <cstdio>

#include "driver/program_platform.h"
#include "driver/run.h"
#include "driver/shared_state.h"

int main() {
    pentad::ProgramPlatform platform;
    const pentad::SharedState shared(&platform);
    auto engine = shared.engine(&platform);
    return pentad::run_turn(*engine, ".", stdout);
}
