// The real platform services.
#include "driver/system_platform.h"

#include <cstdio>
#include <ctime>
#include <thread>

namespace pentad {

SystemPlatform::SystemPlatform() : start_(std::chrono::steady_clock::now()) {}

void SystemPlatform::restart_clock() { start_ = std::chrono::steady_clock::now(); }

int64_t SystemPlatform::calendar_seconds() { return static_cast<int64_t>(std::time(nullptr)); }

Date SystemPlatform::utc_date() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

int64_t SystemPlatform::elapsed_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
        .count();
}

// No sound device is assumed: the terminal bell stands for the 400 Hz tone.
void SystemPlatform::tone(int, int) {
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

void SystemPlatform::pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace pentad
