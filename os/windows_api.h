// The Windows API for the Windows platform files, without its rarely used parts and
// without the min/max macros that would clash with the C++ library.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
