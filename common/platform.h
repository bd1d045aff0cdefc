// The few services the engine needs from the operating system: the calendar clock,
// the UTC date, the elapsed-time clock of the run, the tone and pause after an error, and
// the data blocks embedded in the program. The programs pass the real ones
// (driver/system_platform.h); tests pass fixed ones.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/resources.h"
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
    // A named data block ("whites", "sec4", "japanese"), nullptr when there is none.
    virtual const Resource* data_block(const char* name) { return find_resource(name); }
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
    // A block that the program lacks, or that comes one byte short, for start-up tests.
    const char* missing_block = nullptr;
    const char* truncated_block = nullptr;
    const Resource* data_block(const char* name) override {
        if (missing_block && std::strcmp(name, missing_block) == 0) return nullptr;
        const Resource* r = find_resource(name);
        if (r && truncated_block && std::strcmp(name, truncated_block) == 0) {
            shortened_ = Resource{r->name, r->data, r->size - 1};
            return &shortened_;
        }
        return r;
    }

private:
    Resource shortened_{};
};

}  // namespace pentad
