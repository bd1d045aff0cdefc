// The platform services that differ by operating system, on POSIX systems: the UTC date
// from gmtime_r, a BEL on standard error for the tone (no sound device is assumed), the
// pause by the C++ library. The standard streams need no mode.
#ifndef _WIN32

#include <cstdio>
#include <ctime>
#include <thread>

#include "driver/system_platform.h"

namespace pentad {

Date SystemPlatform::utc_date() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

void SystemPlatform::tone(int, int) {
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

void SystemPlatform::pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void use_binary_standard_streams() {}

}  // namespace pentad

#endif  // !_WIN32
