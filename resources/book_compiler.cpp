// Build-time compiler of the opening book source into the "japanese" block
// (stub: the empty book, only the end byte). Usage: book_compiler SOURCE OUT
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::ofstream out(argv[2], std::ios::binary);
    out.put(static_cast<char>(255));
    return out ? 0 : 1;
}
