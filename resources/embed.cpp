// Build-time tool: turns data files into a C++ source that holds them as named byte
// blocks. Usage: embed OUT.cpp NAME=FILE [NAME=FILE ...]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: embed OUT.cpp NAME=FILE...\n");
        return 2;
    }
    std::string out = "// Generated at build time from the data resources; do not edit.\n"
                      "#include \"common/resources.h\"\n\nnamespace pentad {\nnamespace {\n";
    std::vector<std::pair<std::string, std::size_t>> blocks;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        auto eq = arg.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "embed: bad argument %s\n", argv[i]);
            return 2;
        }
        std::string name = arg.substr(0, eq);
        std::ifstream in(arg.substr(eq + 1), std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "embed: cannot read %s\n", arg.c_str() + eq + 1);
            return 1;
        }
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out += "const uint8_t block_" + std::to_string(blocks.size()) + "[] = {";
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            if (k % 24 == 0) out += "\n";
            out += std::to_string(bytes[k]) + ",";
        }
        if (bytes.empty()) out += "0";
        out += "\n};\n";
        blocks.emplace_back(name, bytes.size());
    }
    out += "}  // namespace\n\nextern const Resource embedded_resources[] = {\n";
    for (std::size_t i = 0; i < blocks.size(); ++i)
        out += "    {\"" + blocks[i].first + "\", block_" + std::to_string(i) + ", " +
               std::to_string(blocks[i].second) + "},\n";
    out += "    {nullptr, nullptr, 0},\n};\n\n}  // namespace pentad\n";
    std::ofstream o(argv[1], std::ios::binary);
    o << out;
    return o ? 0 : 1;
}
