// Small pieces of text the front ends and the tools read: ASCII letters without regard to
// case (file names, protocol commands, data block names), whole decimal integers, and
// dates written as YYYY-MM-DD.
#pragma once

#include <cstdint>

#include "common/types.h"

namespace pentad {

inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The two strings are equal when ASCII letters are compared without regard to case.
inline bool equal_ignoring_case(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (ascii_lower(*a) != ascii_lower(*b)) return false;
    return *a == *b;
}

// The text from begin to end (nullptr: to the end of the string) as a whole decimal
// integer: an optional sign, then digits, nothing else, not even blanks; its value must
// lie within [lo, hi]. False otherwise, value then unchanged. Never overflows.
bool parse_integer(const char* begin, const char* end, int64_t lo, int64_t hi, int64_t& value);
inline bool parse_integer(const char* text, int64_t lo, int64_t hi, int64_t& value) {
    return text && parse_integer(text, nullptr, lo, hi, value);
}

// True for a day of the Gregorian calendar in the years 1 to 9999 (2026-02-30 is not).
bool is_calendar_date(const Date& date);

// "YYYY-MM-DD" with nothing after it, a calendar date, into date. False otherwise,
// date then unchanged.
bool parse_date(const char* text, Date& date);

}  // namespace pentad
