// Integers and dates as text.
#include "common/text.h"

#include <cstdio>

namespace pentad {

// Builds each value in locals and copies it to the caller's variable only after the last check, so
// a failed call leaves that variable alone. parse_date relies on is_calendar_date for the ranges
// sscanf does not check.
bool parse_integer(const char* begin, const char* end, int64_t lo, int64_t hi, int64_t& value) {
    const char* p = begin;
    const auto at_end = [&] { return end ? p == end : *p == '\0'; };
    bool negative = false;
    if (!at_end() && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (at_end()) return false;
    // The magnitude, held at 2^63 + 1 at most: one past the widest bound is enough to
    // know the value is out of range.
    constexpr uint64_t CAP = (uint64_t{1} << 63) + 1;
    uint64_t magnitude = 0;
    for (; !at_end(); ++p) {
        if (*p < '0' || *p > '9') return false;
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        // Dividing the bound avoids a product that could wrap. Once at CAP the magnitude stays
        // there, while later characters must still be digits.
        magnitude = magnitude <= (CAP - digit) / 10 ? magnitude * 10 + digit : CAP;
    }
    int64_t v;
    if (negative) {
        if (magnitude > (uint64_t{1} << 63)) return false;
        // 2^63 does not fit int64_t as a positive number, so it cannot be cast first and negated
        // afterwards.
        v = magnitude == (uint64_t{1} << 63) ? INT64_MIN : -static_cast<int64_t>(magnitude);
    } else {
        if (magnitude > static_cast<uint64_t>(INT64_MAX)) return false;
        v = static_cast<int64_t>(magnitude);
    }
    if (v < lo || v > hi) return false;
    value = v;
    return true;
}

bool is_calendar_date(const Date& d) {
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    return d.day <= DAYS[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
}

bool parse_date(const char* text, Date& date) {
    Date d{};
    char extra = 0;
    // A character after the day fills extra, so 2026-06-15x counts 4 and fails.
    if (!text || std::sscanf(text, "%d-%d-%d%c", &d.year, &d.month, &d.day, &extra) != 3) return false;
    if (!is_calendar_date(d)) return false;
    date = d;
    return true;
}

}  // namespace pentad
