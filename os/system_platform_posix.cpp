// The platform services that differ by operating system, on POSIX systems: the UTC date
// from the system clock's day count, a BEL on standard error for the tone (no sound device is assumed), the
// pause by the C++ library. The standard streams need no mode.
#include <chrono>
#include <cstdio>
#include <thread>

#include "os/system_platform.h"

namespace pentad {

// The civil date of the day count: no time zone data is read, which gmtime would load
// at every start.
Date SystemPlatform::utc_date() {
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return Date{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

void SystemPlatform::tone(int, int) {
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

void SystemPlatform::pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void use_binary_standard_streams() {}

}  // namespace pentad
