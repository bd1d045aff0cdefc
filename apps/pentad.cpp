// The engine program: one move through the file protocol in the current directory.
#include <cstdio>

#include "common/engine.h"
#include "driver/run.h"
#include "driver/system_platform.h"

int main() {
    pentad::SystemPlatform platform;
    auto engine = pentad::make_engine(&platform);
    return pentad::run_turn(*engine, ".", stdout);
}
