// "velmora.cfg": five little-endian 32-bit integers, no header, never written.
#include "runtime/config.h"

#include <cstdio>

namespace {

// The value is built byte by byte, so the result does not depend on the host's byte order; on a
// short read it is left unchanged.
bool readInt32(FILE* file, int32_t* value) {
    unsigned char bytes[4];
    if (std::fread(bytes, 1, 4, file) != 4)
        return false;
    *value = static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 |
                                  uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
    return true;
}

}  // namespace

Config readConfig(const char* path) {
    Config result;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return result;
    // This is set as soon as the file opens, even when it holds no full value.
    result.fromFile = true;
    int32_t* fields[] = {&result.colorDepth, &result.entityCapacity, &result.particleCount,
                         &result.musicVolume, &result.fullscreen};
    // Fields are read in this order, and reading stops at the first short read.
    for (int32_t* field : fields) {
        if (!readInt32(file, field))
            break;
    }
    std::fclose(file);
    return result;
}

int32_t entityLimitPerList(const Config& c) {
    // With a file, a capacity of 1600 gives 400 per list, the same as the default.
    return c.fromFile ? c.entityCapacity / 4 : 400;
}
