// Build-time producer of the pattern tables "whites" and "sec4" (stub: zeros).
// Usage: pattern_producer OUTDIR
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::vector<char> whites(26244, 0), sec4(6561, 0);
    std::ofstream(std::string(argv[1]) + "/whites", std::ios::binary).write(whites.data(), whites.size());
    std::ofstream(std::string(argv[1]) + "/sec4", std::ios::binary).write(sec4.data(), sec4.size());
    return 0;
}
