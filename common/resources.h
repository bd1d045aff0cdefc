// Named data blocks embedded in the programs ("whites", "sec4", "japanese"),
// found by name regardless of case.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pentad {

struct Resource {
    const char* name;
    const uint8_t* data;
    std::size_t size;
};

// nullptr when no block has that name.
const Resource* find_resource(const char* name);

}  // namespace pentad
