// The real platform services common to every operating system: the calendar clock and
// the elapsed-time clock of the run, from its origin.
#include "os/system_platform.h"

#include <ctime>

namespace pentad {

SystemPlatform::SystemPlatform(ClockOrigin origin) : start_(std::chrono::steady_clock::now()) {
    if (origin == ClockOrigin::process_creation)
        start_ -= std::chrono::duration_cast<std::chrono::steady_clock::duration>(process_age());
}

int64_t SystemPlatform::calendar_seconds() { return static_cast<int64_t>(std::time(nullptr)); }

int64_t SystemPlatform::elapsed_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
        .count();
}

}  // namespace pentad
