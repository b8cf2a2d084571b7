// Fuzz target for the Tiled map importer: the input is a map text, a NUL and
// the tileset text it names. Any input is imported or refused with a message,
// never a crash; what is imported has the map's size in every layer and no
// more placements than a placement file holds.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tmx_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(text, 0, size);
    size_t split = nul ? size_t(static_cast<const char*>(nul) - text) : size;
    std::string tmx(text, split);
    std::string tsx = split < size ? std::string(text + split + 1, size - split - 1) : std::string();
    TsxReader readTsx = [&tsx](const std::string&, std::string& out) {
        out = tsx;
        return !tsx.empty();
    };
    TmxStage stage;
    std::string error;
    if (!importTmx(tmx, readTsx, "PrtTown.png", stage, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    uint64_t cells = uint64_t(stage.map.width) * uint64_t(stage.map.height);
    if (stage.map.width < 1 || stage.map.height < 1 || cells > TmxCellLimit)
        std::abort();
    for (const std::vector<uint8_t>& layer : stage.map.layers)
        if (layer.size() != cells)
            std::abort();
    if (stage.placements.size() > 0x7FFF)
        std::abort();
    return 0;
}
