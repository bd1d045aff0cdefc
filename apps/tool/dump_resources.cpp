// pentad-tool dump-resources DIR: writes the embedded data blocks byte for byte as
// DIR/whites, DIR/sec4 and DIR/japanese. Any error (usage, a block that is missing, a
// file that cannot be written): one line on stderr, exit 2.
#include <cstdio>
#include <string>

#include "apps/tool/commands.h"
#include "common/resources.h"

namespace pentad::tool {

int cmd_dump_resources(int argc, char** argv) {
    if (argc != 1 || argv[0][0] == '\0') return usage_error(DUMP_RESOURCES_USAGE);
    const std::string dir = argv[0];
    for (const char* name : {"whites", "sec4", "japanese"}) {
        const Resource* r = find_resource(name);
        if (!r) {
            std::fprintf(stderr, "pentad-tool: no embedded block '%s'\n", name);
            return 2;
        }
        const std::string path = dir + "/" + name;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        bool written = out && std::fwrite(r->data, 1, r->size, out) == r->size;
        if (out) written = std::fclose(out) == 0 && written;
        if (!written) {
            std::fprintf(stderr, "pentad-tool: cannot write %s\n", path.c_str());
            return 2;
        }
    }
    return 0;
}

}  // namespace pentad::tool
