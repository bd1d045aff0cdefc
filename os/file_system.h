// The file-system services of the protocol files, one implementation per operating
// system, chosen by the build: os/file_system_posix.cpp and os/file_system_windows.cpp.
#pragma once

#include <cstdio>
#include <string>

namespace pentad {

// The names of the entries of directory dir that are names[0..count-1] (lowercase), into
// found[0..count-1]: a name itself when that exists, else the first entry equal to it
// ignoring case, as the directory lists it; "" when there is none. The directory is
// listed at most once for all the names that need it.
void directory_entries_named(const std::string& dir, const char* const* names, int count, std::string* found);

// The file at path opened for reading as bytes when it is a regular file; nullptr when
// it cannot be opened or is something else: a directory, a FIFO (whose open would wait
// for a writer for ever), a device. Opening never blocks.
std::FILE* open_regular_file(const std::string& path);

// True when path names a regular file (not a directory, a FIFO or a device), which
// can be written without waiting for a reader.
bool is_regular_file(const std::string& path);

// Replaces the file at path with text in one step: a reader sees the old content or
// the whole new one, never a part. False when it could not; the file is then as it was.
bool replace_file(const std::string& path, const std::string& text);

}  // namespace pentad
