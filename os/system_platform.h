// The real platform: system clocks, the 400 Hz tone (or the terminal bell where there is
// no tone), a real pause. The clocks are the C++ library's; the date, the tone, the
// pause and the standard streams differ by operating system (system_platform_posix.cpp,
// system_platform_windows.cpp, chosen by the build).
#pragma once

#include <chrono>

#include "common/platform.h"

namespace pentad {

class SystemPlatform : public Platform {
public:
    SystemPlatform();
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
