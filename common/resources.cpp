// Lookup of the embedded data blocks by name, ignoring case.
#include "common/resources.h"

#include "common/text.h"

namespace pentad {

extern const Resource embedded_resources[];

const Resource* find_resource(const char* name) {
    for (const Resource* r = embedded_resources; r->name; ++r)
        if (equal_ignoring_case(r->name, name)) return r;
    return nullptr;
}

}  // namespace pentad
