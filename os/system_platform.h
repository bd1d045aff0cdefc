// The real platform: system clocks, the 400 Hz tone (or the terminal bell where there is
// no tone), a real pause. The clocks are the C++ library's; the date, the tone, the
// pause, the standard streams and the age of the process differ by operating system
// (system_platform_posix.cpp, system_platform_windows.cpp, chosen by the build).
#pragma once

#include <chrono>

#include "common/platform.h"

namespace pentad {

// Where the elapsed-time clock starts: at the construction of the platform, or at the
// creation of the process, as a manager times a program it started (the loader, the
// runtime's start and, under Wine, the loading of Windows' libraries come before main).
enum class ClockOrigin { construction, process_creation };

// How long ago the operating system created this process, or zero where it does not say.
std::chrono::nanoseconds process_age();

class SystemPlatform : public Platform {
public:
    explicit SystemPlatform(ClockOrigin origin = ClockOrigin::construction);
    int64_t calendar_seconds() override;
    Date utc_date() override;
    int64_t elapsed_ms() override;
    void tone(int hz, int ms) override;
    void pause(int ms) override;

private:
    std::chrono::steady_clock::time_point start_;
};

// Standard input and output as plain bytes, without the C library's line-end
// translation: the pipe front end reads CR LF, LF and CR itself. A no-op on POSIX.
void use_binary_standard_streams();

}  // namespace pentad
