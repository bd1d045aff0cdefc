// The real platform: system clocks, a BEL on standard error for the tone, a real pause.
#pragma once

#include <chrono>

#include "common/platform.h"

namespace pentad {

class SystemPlatform : public Platform {
public:
    SystemPlatform();
    // Restart the elapsed-time clock (the pipe front end counts from each command).
    void restart_clock();
    int64_t calendar_seconds() override;
    Date utc_date() override;
    int64_t elapsed_ms() override;
    void tone(int hz, int ms) override;
    void pause(int ms) override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace pentad
