// Dates written as YYYY-MM-DD (pentad-tool's --date, the PENTAD_DATE of the programs).
#pragma once

#include "common/types.h"

namespace pentad {

// True for a day of the Gregorian calendar in the years 1 to 9999 (2026-02-30 is not).
bool is_calendar_date(const Date& date);

// "YYYY-MM-DD" with nothing after it, a calendar date, into date. False otherwise,
// date then unchanged.
bool parse_date(const char* text, Date& date);

}  // namespace pentad
