// pentad-tool dump-resources DIR: writes the embedded data blocks byte for byte as
// DIR/whites, DIR/sec4 and DIR/japanese. Usage errors: one line on stderr, exit 2;
// a block that is missing or a file that cannot be written: one line, exit 1.
#include <cstdio>
#include <fstream>
#include <string>

#include "apps/tool/commands.h"
#include "resources/resources.h"

namespace pentad::tool {

int cmd_dump_resources(int argc, char** argv) {
    if (argc != 1 || argv[0][0] == '\0') return usage_error("usage: pentad-tool dump-resources DIR");
    const std::string dir = argv[0];
    for (const char* name : {"whites", "sec4", "japanese"}) {
        const Resource* r = find_resource(name);
        if (!r) {
            std::fprintf(stderr, "pentad-tool: no embedded block '%s'\n", name);
            return 1;
        }
        const std::string path = dir + "/" + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (out) out.write(reinterpret_cast<const char*>(r->data), static_cast<std::streamsize>(r->size));
        out.close();
        if (!out) {
            std::fprintf(stderr, "pentad-tool: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace pentad::tool
