// Support for the fuzz targets: a private temporary directory per fuzzing process,
// removed at exit, and whole-file writes inside it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/platform.h"
#include "driver/files.h"

namespace pentad::fuzz {

class ScratchDir {
public:
    ScratchDir() {
        // In memory where the machine has it: a unit costs a few file writes.
        std::error_code ec;
        const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                        : std::filesystem::temp_directory_path();
        std::string templ = (base / "pentad-fuzz-XXXXXX").string();
        if (!::mkdtemp(templ.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = templ;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Replaces the file with exactly these bytes; aborts when it cannot.
    void write(const std::string& name, const uint8_t* data, size_t size) const {
        std::FILE* f = std::fopen(file(name).c_str(), "wb");
        if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
            std::perror("fuzz scratch file");
            std::abort();
        }
    }
    // Empties the directory.
    void clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
    }

private:
    std::string path_;
};

// The directory of this process, made on first use. A static object, so libFuzzer's
// normal exit removes it.
inline const ScratchDir& scratch() {
    static ScratchDir dir;
    return dir;
}

// A clock that stands still for a given number of reads and then jumps far ahead, so
// the search runs a bounded, repeatable amount and then meets its time limit.
class CountingPlatform : public FixedPlatform {
public:
    int64_t reads_left = 0;
    int64_t elapsed_ms() override { return reads_left-- > 0 ? 0 : (int64_t{1} << 40); }
};

// The path of one protocol file in dir, found as a run finds its files.
inline std::string protocol_file(const std::string& dir, const char* name) {
    std::string path;
    find_protocol_files(dir, &name, 1, &path);
    return path;
}

// A failed property: message and abort, which libFuzzer reports as a crash and saves.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

}  // namespace pentad::fuzz
