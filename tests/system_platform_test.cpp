// The real platform's calendar: the UTC date agrees with the C library's gmtime.
#include <gtest/gtest.h>

#include <ctime>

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
