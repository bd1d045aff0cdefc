// Dates written as YYYY-MM-DD.
#include "driver/date_text.h"

#include <cstdio>

namespace pentad {

// Reads a date as three numbers and accepts it only if that day exists in its month, leap years
// included.
bool is_calendar_date(const Date& d) {
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 is no leap year, 2000 is.
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    return d.day <= DAYS[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
}

bool parse_date(const char* text, Date& date) {
    Date d{};
    char extra = 0;
    // Even a trailing blank fills extra and makes the count 4.
    if (!text || std::sscanf(text, "%d-%d-%d%c", &d.year, &d.month, &d.day, &extra) != 3) return false;
    if (!is_calendar_date(d)) return false;
    date = d;
    return true;
}

}  // namespace pentad
