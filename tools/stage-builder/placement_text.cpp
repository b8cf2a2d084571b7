// Entity placements as text: one placement per line,
//
//   x y flag event kind bits layer
//   12 7 0 200 31 0x0100 1
//
// x and y in tiles, the others as the entity editor shows them; numbers are
// decimal or 0x-hexadecimal. The file written is version 0x10.
#include <cstdio>

#include "stage_text.h"

namespace {

// Version byte written at offset 3 of the header; placementsText also accepts PlacementVersionOld
// there.
const uint8_t PlacementVersion = 0x10;
const uint8_t PlacementVersionOld = 0x00;
// Bytes per entry: six 16-bit fields (12 bytes) plus one layer byte makes 13. Old-version entries
// have no layer byte, so they are 12.
const size_t PlacementSize = 13;
const size_t PlacementSizeOld = 12;

// Low byte first. Only the low 16 bits are kept, so -1 and 65535 both become FF FF.
void putLE16(std::vector<uint8_t>& out, int value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

}  // namespace

// Output is 'P' 'X' 'E', the version byte, a 16-bit entry count, then one 13-byte entry per line
// in line order. Any line without exactly seven valid numbers ends the tool through sourceError.
std::vector<uint8_t> parsePlacements(const TextSource& source) {
    std::vector<uint8_t> body;
    long count = 0;
    for (const SourceLine& line : source.lines) {
        std::vector<std::string> parts = words(line.text);
        long values[7];
        bool ok = parts.size() == 7;
        for (size_t i = 0; ok && i < 6; ++i)
            ok = parseInteger(parts[i], -32768, i == 5 ? 65535 : 32767, values[i]);
        ok = ok && parseInteger(parts[6], 0, 255, values[6]);
        if (!ok)
            sourceError(source, line.number, "expected \"x y flag event kind bits layer\"");
        for (size_t i = 0; i < 6; ++i)
            putLE16(body, int(values[i]));
        body.push_back(uint8_t(values[6]));
        // The limit keeps the count positive when placementsText reads it back as a signed 16-bit
        // value.
        if (++count > 32767)
            sourceError(source, line.number, "more than 32767 placements");
    }
    std::vector<uint8_t> out = {'P', 'X', 'E', PlacementVersion};
    putLE16(out, int(count));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool placementsText(const std::vector<uint8_t>& bytes, std::string& text, std::string& reason) {
    if (bytes.size() < 6 || (bytes[3] != PlacementVersion && bytes[3] != PlacementVersionOld)) {
        reason = "not a placement file of version 0x00 or 0x10";
        return false;
    }
    bool old = bytes[3] == PlacementVersionOld;
    ByteReader in(bytes.data(), bytes.size());
    in.pos = 4;
    // Read as signed, so a stored count of 0x8000 or above is negative and is rejected below.
    int count = int16_t(in.u16());
    // Old files begin their entries at byte 8, new ones at byte 6. Example: version 0x10 with
    // count 2 must be 6 + 2*13 = 32 bytes long; version 0x00 with count 2 must be 8 + 2*12 = 32.
    size_t start = old ? 8 : 6;
    size_t entrySize = old ? PlacementSizeOld : PlacementSize;
    if (count < 0 || bytes.size() != start + entrySize * size_t(count)) {
        reason = "its length does not match its count of " + std::to_string(count);
        return false;
    }
    in.pos = start;
    text = "# Entity placements: x y flag event kind bits layer\n";
    if (old)
        text += "# read from a version 0x00 file; rebuilt as version 0x10\n";
    char line[96];
    for (int n = 0; n < count; ++n) {
        int16_t v[6];
        for (int16_t& value : v)
            value = int16_t(in.u16());
        // Old entries carry no layer byte and are shown as layer 1.
        int layer = old ? 1 : in.u8();
        std::snprintf(line, sizeof line, "%d %d %d %d %d 0x%04X %d\n", v[0], v[1], v[2], v[3], v[4],
                      uint16_t(v[5]), layer);
        text += line;
    }
    return true;
}
