// Whether the engine's picks and triage use SSE2 vectors: on every x86-64 machine, and in
// the web build, unless the scalar build (PENTAD_SCALAR) leaves them out to run the plain
// paths that a machine without them takes. The two give the same results.
#pragma once

#if defined(__SSE2__) && !defined(PENTAD_SCALAR)
#define PENTAD_SSE2 1
#include <emmintrin.h>
#endif
