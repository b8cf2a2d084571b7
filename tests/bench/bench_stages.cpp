// Stage folders for the benchmarks.
#include "bench_stages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "stage/stage_files.h"
#include "stage/stage_table.h"

namespace {

// Replaces any file at path with exactly these bytes.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A zeroed entry whose tileset is Bench, so every stage reads data/Stage/Bench.pxa, and whose file
// name is name, cut to 15 characters by snprintf.
StageEntry entryNamed(const char* name) {
    StageEntry entry = {};
    std::snprintf(entry.tileset, sizeof entry.tileset, "Bench");
    std::snprintf(entry.filename, sizeof entry.filename, "%s", name);
    return entry;
}

// A map whose every cell of every layer holds a drawn tile.
std::vector<uint8_t> benchMap(int width, int height) {
    MapImage map;
    map.width = width;
    map.height = height;
    for (int k = 0; k < MapLayerCount; ++k)
        for (int i = 0; i < width * height; ++i)
            map.layers[k].push_back(uint8_t(1 + (i * 7 + k * 13) % 64));
    return encodeMap(map);
}

}  // namespace

// Makes a temporary folder the working directory and fills it with a two-stage table, 0 Small (40
// x 30) and 1 Large (500 x 500), whose files all exist; returns that folder.
std::string makeBenchStages() {
    char pattern[] = "/tmp/quill-bench.XXXXXX";
    std::string dir = mkdtemp(pattern);
    chdir(dir.c_str());
    mkdir("data", 0777);
    mkdir("data/Stage", 0777);
    writeBytes("data/dsmap.bin", encodeStageTable({entryNamed("Small"), entryNamed("Large")}));
    // Every tile but 0 gets attribute 0x41; the maps use only tiles 1-64, so every cell carries
    // it.
    std::vector<uint8_t> attributes(AttributeCount, 0x41);
    attributes[0] = 0;
    writeBytes("data/Stage/Bench.pxa", attributes);
    writeBytes("data/Stage/Small.pxm", benchMap(40, 30));
    writeBytes("data/Stage/Large.pxm", benchMap(500, 500));
    for (const char* name : {"data/Stage/Small.pxe", "data/Stage/Large.pxe"})
        writeBytes(name, {'P', 'X', 'E', 0x10, 0, 0});
    for (const char* name : {"data/Stage/Small.tsc", "data/Stage/Large.tsc"})
        writeBytes(name, {});
    return dir;
}

std::string gameFolder() {
    return std::string(QUILL_SOURCE_DIR) + "/game";
}
