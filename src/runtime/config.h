// The five start-up settings of "velmora.cfg".
#pragma once

#include <cstdint>

struct Config {
    int32_t colorDepth = 24;
    int32_t entityCapacity = 1600;  // total over the four entity lists
    int32_t particleCount = 500;
    int32_t musicVolume = 45;       // 0-100; others act as 100
    int32_t fullscreen = 0;
    bool fromFile = false;          // false when the defaults apply
};

// Reads five little-endian int32 values from path. A missing file gives the
// defaults; a file shorter than 20 bytes keeps the defaults of the fields it
// lacks.
Config readConfig(const char* path);

// The per-list entity limit: a quarter of the file's total, or 400 when the
// file is missing (the default is not divided).
int32_t entityLimitPerList(const Config& config);
