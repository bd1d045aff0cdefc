// Build-time producer of the pattern tables "whites" and "sec4".
// Usage: pattern_producer OUTDIR
// Writes OUTDIR/whites (26244 bytes: line_class, key_points, lift_points and a fourth
// block of zeros, which nothing reads) and OUTDIR/sec4 (6561 bytes, second_four).
// Exits 2 on a usage error and 1 when a file cannot be written.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "resources/patterns.h"

namespace {

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pattern_producer OUTDIR\n");
        return 2;
    }
    constexpr int N = 6561;
    std::vector<uint8_t> whites(4 * N, 0), sec4(N, 0);
    pentad::produce_pattern_tables(whites.data(), whites.data() + N, whites.data() + 2 * N, sec4.data());
    const std::string dir = argv[1];
    for (auto [name, bytes] : {std::pair{"/whites", &whites}, std::pair{"/sec4", &sec4}}) {
        if (!write_file(dir + name, *bytes)) {
            std::fprintf(stderr, "pattern_producer: cannot write %s%s\n", dir.c_str(), name);
            return 1;
        }
    }
    return 0;
}
