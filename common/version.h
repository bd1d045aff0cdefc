// The version of the programs, fixed at build time (cmake/version.cmake): the
// checkout's `git describe`, or the project version where the source has no git.
#pragma once

namespace pentad {

const char* version();

}  // namespace pentad
