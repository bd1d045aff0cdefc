// The platform services that differ by operating system, on POSIX systems: the UTC date
// from the system clock's day count, a BEL on standard error for the tone (no sound
// device is assumed), the pause by the C++ library, the age of the process from Linux's
// process table. The standard streams need no mode.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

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

// Linux gives the start of a process in clock ticks since boot (field 22 of
// /proc/self/stat, after the command name in parentheses, which may hold any character),
// rounded down: the age may come out up to a tick (10 ms) long, never short.
std::chrono::nanoseconds process_age() {
#if defined(__linux__)
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return {};
    char text[1024];
    const std::size_t length = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[length] = '\0';
    const char* field = std::strrchr(text, ')');
    if (!field) return {};
    // Each field after ")", from the state (field 3) on, follows one space.
    constexpr int START_FIELD = 22;
    for (int n = 3; n <= START_FIELD && field; ++n) field = std::strchr(field + 1, ' ');
    char* end = nullptr;
    const unsigned long long start_ticks = field ? std::strtoull(field + 1, &end, 10) : 0;
    if (!field || end == field + 1) return {};
    const long ticks_per_second = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticks_per_second <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return {};
    const auto since_boot = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    const auto tps = static_cast<unsigned long long>(ticks_per_second);
    const auto started = std::chrono::seconds(start_ticks / tps) +
                         std::chrono::nanoseconds((start_ticks % tps) * 1000000000ull / tps);
    return since_boot > started ? since_boot - started : std::chrono::nanoseconds{};
#else
    return {};
#endif
}

}  // namespace pentad
