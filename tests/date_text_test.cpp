// Dates as YYYY-MM-DD: only days of the calendar are taken.
#include <gtest/gtest.h>

#include "driver/date_text.h"

namespace pentad {
namespace {

TEST(DateText, OnlyCalendarDaysAreTaken) {
    struct Case {
        const char* text;
        bool ok;
    };
    // February 29 passes in 2000 but not in 1900, since a century year is leap only when divisible
    // by 400.
    const Case cases[] = {
        {"2026-06-15", true},  {"2024-02-29", true},   {"2000-02-29", true},  {"1900-02-29", false},
        {"2023-02-29", false}, {"2026-02-30", false},  {"2026-04-31", false}, {"2026-12-31", true},
        {"2026-13-01", false}, {"2026-00-10", false},  {"2026-01-00", false}, {"0-01-01", false},
        {"2026-06-15x", false}, {"2026-06", false},    {"", false},
    };
    for (const Case& c : cases) {
        Date d{1, 2, 3};
        EXPECT_EQ(parse_date(c.text, d), c.ok) << c.text;
        if (!c.ok) {
            // The starting date 1, 2, 3 packs to 1 * 10000 + 2 * 100 + 3 = 10203, so one
            // comparison shows whether a refused text wrote to a field.
            EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 10203) << c.text << " changed the date";
        }
    }
}

}  // namespace
}  // namespace pentad
