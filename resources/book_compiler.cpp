// Build-time compiler of the opening book source into the "japanese" block.
// Usage: book_compiler SOURCE OUT. Every rejected line is reported as
// SOURCE:LINE: reason; then nothing is written and the exit status is 1.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "resources/book_compiler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: book_compiler SOURCE OUT\n");
        return 2;
    }
    std::ifstream src(argv[1], std::ios::binary);
    if (!src) {
        std::fprintf(stderr, "%s: cannot open the book source\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << src.rdbuf();

    const auto result = pentad::book_source::compile(text.str());
    if (!result.errors.empty()) {
        for (const auto& error : result.errors)
            std::fprintf(stderr, "%s:%d: %s\n", argv[1], error.line, error.reason.c_str());
        std::fprintf(stderr, "%s: %zu line(s) rejected, no book written\n", argv[1], result.errors.size());
        std::remove(argv[2]);  // no stale book survives a failed compile
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(result.bytes.data()), static_cast<std::streamsize>(result.bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write the book\n", argv[2]);
        return 1;
    }
    std::printf("opening book: %zu records, %zu bytes\n", result.entries.size(), result.bytes.size());
    return 0;
}
