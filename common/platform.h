// The few services the engine needs from the operating system: the calendar clock,
// the UTC date, the elapsed-time clock of the run, and the tone and pause after an error.
// The programs pass the real ones (driver/system_platform.h); tests pass fixed ones.
#pragma once

#include <cstdint>

#include "common/types.h"

namespace pentad {

class Platform {
public:
    virtual ~Platform() = default;
    virtual int64_t calendar_seconds() = 0;   // seconds since the epoch
    virtual Date utc_date() = 0;              // today's date in UTC
    virtual int64_t elapsed_ms() = 0;         // real time since the run started
    virtual void tone(int hz, int ms) = 0;    // a short tone after an error message
    virtual void pause(int ms) = 0;           // the pause after the tone
};

// A platform whose answers are fixed by the caller; the clock can be advanced by hand.
class FixedPlatform : public Platform {
public:
    int64_t seconds = 1;
    Date date{2026, 6, 15};
    int64_t now_ms = 0;
    int tones = 0;
    int pauses = 0;
    int64_t calendar_seconds() override { return seconds; }
    Date utc_date() override { return date; }
    int64_t elapsed_ms() override { return now_ms; }
    void tone(int, int) override { ++tones; }
    void pause(int) override { ++pauses; }
};

}  // namespace pentad
