// The platform services that differ by operating system, on Windows: the UTC date from
// the system time, the tone by Beep (the bell on standard error when there is no
// sound), the pause by Sleep, standard input and output in binary mode (text mode
// would translate line ends and end the input at a Ctrl-Z byte), and the age of the
// process from its creation time.
#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>

#include "os/system_platform.h"
#include "os/windows_api.h"

namespace pentad {

Date SystemPlatform::utc_date() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    return Date{now.wYear, now.wMonth, now.wDay};
}

void SystemPlatform::tone(int hz, int ms) {
    if (Beep(static_cast<DWORD>(hz), static_cast<DWORD>(ms))) return;
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

void SystemPlatform::pause(int ms) { Sleep(static_cast<DWORD>(ms)); }

namespace {

int64_t hundred_ns(const FILETIME& t) {
    return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

}  // namespace

// The creation time and the current time are both system times in units of 100 ns.
std::chrono::nanoseconds process_age() {
    FILETIME created, exited, kernel, user, now;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return {};
    GetSystemTimePreciseAsFileTime(&now);
    const int64_t age = hundred_ns(now) - hundred_ns(created);
    return age > 0 ? std::chrono::nanoseconds(age * 100) : std::chrono::nanoseconds{};
}

void use_binary_standard_streams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace pentad
