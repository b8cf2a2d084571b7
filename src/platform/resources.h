// Data embedded in the executable at build time, found by type and name
// (the songs of type "PTCOP").
#pragma once

#include <cstddef>
#include <cstdint>

struct Resource {
    const char* type;
    const char* name;
    const uint8_t* data;
    size_t size;
};

// The embedded resource of this type and name, or null when there is none.
const Resource* findResource(const char* type, const char* name);
