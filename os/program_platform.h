// The platform of the programs: the real services, with the clock counting from the
// creation of the process (a manager's time of a run includes its start), except that
// the environment variables PENTAD_SEED (calendar seconds, the random seed) and
// PENTAD_DATE (YYYY-MM-DD, the UTC date) fix seed and date when set, so that a run can
// be repeated (the tests compare the file and the pipe protocol on the same position);
// a value that is no integer or no calendar date is ignored. The engine itself never
// reads the environment.
#pragma once

#include <cstdlib>

#include "common/text.h"
#include "os/system_platform.h"

namespace pentad {

class ProgramPlatform : public SystemPlatform {
public:
    ProgramPlatform() : SystemPlatform(ClockOrigin::process_creation) {
        if (const char* seed = std::getenv("PENTAD_SEED"))
            has_seconds_ = parse_integer(seed, INT64_MIN, INT64_MAX, fixed_seconds_);
        if (const char* date = std::getenv("PENTAD_DATE")) has_date_ = parse_date(date, fixed_date_);
    }
    int64_t calendar_seconds() override { return has_seconds_ ? fixed_seconds_ : SystemPlatform::calendar_seconds(); }
    Date utc_date() override { return has_date_ ? fixed_date_ : SystemPlatform::utc_date(); }

private:
    bool has_seconds_ = false, has_date_ = false;
    int64_t fixed_seconds_ = 0;
    Date fixed_date_{};
};

}  // namespace pentad
