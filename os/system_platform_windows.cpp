// The platform services that differ by operating system, on Windows: the UTC date from
// the system time, the tone by Beep (the bell on standard error when there is no
// sound), the pause by Sleep, and standard input and output in binary mode (text mode
// would translate line ends and end the input at a Ctrl-Z byte).
#include <fcntl.h>
#include <io.h>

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

void use_binary_standard_streams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace pentad
