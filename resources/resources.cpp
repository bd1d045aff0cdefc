// Lookup of the embedded data blocks by name, ignoring case.
#include "resources/resources.h"

#include <cctype>

namespace pentad {

extern const Resource embedded_resources[];

static bool same_name(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

const Resource* find_resource(const char* name) {
    for (const Resource* r = embedded_resources; r->name; ++r)
        if (same_name(r->name, name)) return r;
    return nullptr;
}

}  // namespace pentad
