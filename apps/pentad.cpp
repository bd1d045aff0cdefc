// The engine program: one move through the file protocol in the current directory.
#include <cstdio>

#include "common/engine.h"
#include "driver/program_platform.h"
#include "driver/run.h"

int main() {
    pentad::ProgramPlatform platform;
    auto engine = pentad::make_engine(&platform);
    return pentad::run_turn(*engine, ".", stdout);
}
