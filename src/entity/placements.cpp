// Placement files: the little-endian reader and writer.
#include "entity/placements.h"

#include <cstdio>

#include "runtime/file_io.h"
#include "runtime/log.h"

namespace {

const int32_t OldEntryLayer = 1;

// Reads little-endian fields one at a time; once a read falls short every
// later read fails too.
struct FileReader {
    std::FILE* file;
    bool ok = true;

    bool bytes(uint8_t* out, size_t n) {
        // The short-circuit keeps a failed reader from reading again, so fields after a failure
        // keep their zero defaults and ok stays false.
        ok = ok && std::fread(out, 1, n, file) == n;
        return ok;
    }
    int16_t s16() {
        uint8_t b[2] = {0, 0};
        bytes(b, 2);
        // Through uint16_t so the high bit becomes the sign: bytes 0xFF, 0xFF give -1.
        return int16_t(uint16_t(b[0] | b[1] << 8));
    }
    uint8_t u8() {
        uint8_t b = 0;
        bytes(&b, 1);
        return b;
    }
};

// One entry; false when the file ended inside it.
bool readEntry(FileReader& in, Placement& p, bool withLayer) {
    p.tileX = in.s16();
    p.tileY = in.s16();
    p.flagId = in.s16();
    p.event = in.s16();
    p.kind = in.s16();
    p.bits = in.s16();
    // Version-0 entries carry no layer byte and get OldEntryLayer.
    p.layer = withLayer ? in.u8() : OldEntryLayer;
    return in.ok;
}

void readEntries(FileReader& in, PlacementSet& set, int16_t count, bool withLayer) {
    // A negative count skips the loop; an entry cut off by the end of the file is dropped along
    // with everything after it.
    for (int32_t i = 0; i < count; ++i) {
        Placement p;
        if (!readEntry(in, p, withLayer))
            break;
        p.index = i;
        set.entries.push_back(p);
    }
    // count records the entries actually read, not the count stored in the file.
    set.count = int16_t(set.entries.size());
}

void putS16(std::vector<uint8_t>& out, int16_t value) {
    uint16_t v = uint16_t(value);
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t(v >> 8));
}

// The version-0x10 file: "PXE", the version, the count and 13-byte entries.
std::vector<uint8_t> encodePlacements(const PlacementSet& set) {
    // Each entry is six 16-bit fields plus the layer byte, 13 bytes; index is not written.
    std::vector<uint8_t> out = {'P', 'X', 'E', PlacementVersionLayer};
    putS16(out, int16_t(set.entries.size()));
    for (const Placement& p : set.entries) {
        putS16(out, p.tileX);
        putS16(out, p.tileY);
        putS16(out, p.flagId);
        putS16(out, p.event);
        putS16(out, p.kind);
        putS16(out, p.bits);
        out.push_back(p.layer);
    }
    return out;
}

}  // namespace

void readPlacementsFrom(std::FILE* file, PlacementSet& set) {
    // The set is reset first, so a header that cannot be read or an unknown version leaves it with
    // no entries.
    set = PlacementSet();
    FileReader in{file};
    if (!in.bytes(set.header, 4))
        return;
    if (set.header[3] == PlacementVersionOld) {
        int16_t count = in.s16();
        // Version-0 files have two bytes after the count that are skipped.
        uint8_t ignored[2];
        in.bytes(ignored, 2);
        if (in.ok)
            readEntries(in, set, count, false);
    } else if (set.header[3] == PlacementVersionLayer) {
        int16_t count = in.s16();
        if (in.ok)
            readEntries(in, set, count, true);
    }
}

void readPlacements(PlacementSet& set, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        fatalError(("PxeFile couldn't find " + path).c_str());
    readPlacementsFrom(file, set);
    std::fclose(file);
}

bool writePlacements(const PlacementSet& set, const std::string& path) {
    // The count is written as a signed 16-bit value, so more than 0x7FFF entries cannot be stored.
    if (set.entries.size() > 0x7FFF)
        return false;
    return writeFileReplacing(path, encodePlacements(set));
}
