// The real platform: the UTC date agrees with the C library's gmtime, and the clock of
// the programs counts from the creation of the process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

#include "os/system_platform.h"

TEST(SystemPlatform, UtcDateIsTheDateOfGmtime) {
    pentad::SystemPlatform platform;
    // Taken twice around the reading so that a midnight in between cannot fail the test.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const pentad::Date d = platform.utc_date();
        const std::time_t after = std::time(nullptr);
        std::tm tm{};
#if defined(_WIN32)
        gmtime_s(&tm, &before);
#else
        gmtime_r(&before, &tm);
#endif
        if (before / 86400 != after / 86400) continue;
        EXPECT_EQ(d.year, tm.tm_year + 1900);
        EXPECT_EQ(d.month, tm.tm_mon + 1);
        EXPECT_EQ(d.day, tm.tm_mday);
        return;
    }
}

// The programs' clock counts from the creation of the process, the default one from the
// platform's construction: a platform made now runs behind the programs' one by at least
// the time this test binary has been running.
namespace {
const std::chrono::steady_clock::time_point loaded = std::chrono::steady_clock::now();
}

TEST(SystemPlatform, TheProgramsClockCountsFromTheProcessCreation) {
    using namespace std::chrono;
    std::this_thread::sleep_for(milliseconds(50));  // a binary that has been running a while
    pentad::SystemPlatform program(pentad::ClockOrigin::process_creation);
    const int64_t running_ms = duration_cast<milliseconds>(steady_clock::now() - loaded).count();
    pentad::SystemPlatform own;
    const int64_t own_ms = own.elapsed_ms();
    const int64_t program_ms = program.elapsed_ms();
    // Both readings are whole milliseconds, each up to one short.
    EXPECT_GE(program_ms - own_ms, running_ms - 2);
}
