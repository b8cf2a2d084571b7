// data/coure.fon: the game's fallback font, a raw Windows FNT (version 2.0)
// bitmap font written from the glyphs of font.txt. Each 5 x 9 glyph is
// doubled into a fixed 12 x 20 cell: 20-pixel lines with the baseline 16
// pixels down, a fixed size of 20 pixels for a 20-pixel request.
#include <stdexcept>

#include "art.h"

namespace {

const int FirstChar = 32, LastChar = 126;
const int CellWidth = 12, CellHeight = 20, Ascent = 16;
const int HeaderSize = 118;
const char FaceName[] = "Quill Harbour";

void put8(std::vector<uint8_t>& out, int v) { out.push_back(uint8_t(v)); }
void put16(std::vector<uint8_t>& out, int v) {
    put8(out, v & 0xFF);
    put8(out, (v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, int(v & 0xFFFF));
    put16(out, int(v >> 16));
}

// One glyph's cell as rows of bits, from its doubled design pixels.
std::vector<std::vector<bool>> glyphCell(const ArtLibrary& lib, int code) {
    auto it = lib.sprites.find("font." + std::to_string(code));
    if (it == lib.sprites.end())
        throw std::runtime_error("font.txt has no glyph font." + std::to_string(code));
    const Sprite& s = it->second;
    if (s.width() != 5 || s.height() != 9)
        throw std::runtime_error(s.origin + ": font glyphs are 5 x 9");
    std::vector<std::vector<bool>> cell(CellHeight, std::vector<bool>(CellWidth, false));
    for (int y = 0; y < CellHeight; ++y)
        for (int x = 0; x < CellWidth; ++x) {
            int gx = (x - 1) / 2, gy = (y - 2) / 2;
            if (x >= 1 && y >= 2 && gx < 5 && gy < 9)
                cell[y][x] = s.rows[gy][gx] != '.';
        }
    return cell;
}

// Glyph bits are stored column by column: for each 8-pixel column, every row.
void putGlyph(std::vector<uint8_t>& out, const std::vector<std::vector<bool>>& cell) {
    for (int col = 0; col < (CellWidth + 7) / 8; ++col)
        for (int y = 0; y < CellHeight; ++y) {
            int byte = 0;
            for (int b = 0; b < 8; ++b) {
                int x = col * 8 + b;
                if (x < CellWidth && cell[y][x])
                    byte |= 0x80 >> b;
            }
            put8(out, byte);
        }
}

void putHeader(std::vector<uint8_t>& out, uint32_t fileSize, uint32_t faceOffset,
               uint32_t bitsOffset) {
    put16(out, 0x200);  // version 2.0
    put32(out, fileSize);
    std::string copyright = "Made for Quillhaven.";
    copyright.resize(60, '\0');
    out.insert(out.end(), copyright.begin(), copyright.end());
    put16(out, 0);           // raster font
    put16(out, CellHeight);  // nominal points at 72 dpi: 20 pixels
    put16(out, 72);          // vertical resolution
    put16(out, 72);          // horizontal resolution
    put16(out, Ascent);
    put16(out, 0);  // internal leading
    put16(out, 0);  // external leading
    put8(out, 0);   // italic
    put8(out, 0);   // underline
    put8(out, 0);   // strike-out
    put16(out, 400);
    put8(out, 0);  // ANSI character set
    put16(out, CellWidth);
    put16(out, CellHeight);
    put8(out, 0x30);  // modern family, fixed pitch
    put16(out, CellWidth);
    put16(out, CellWidth);
    put8(out, FirstChar);
    put8(out, LastChar);
    put8(out, '?' - FirstChar);  // default character
    put8(out, ' ' - FirstChar);  // break character
    put16(out, ((LastChar - FirstChar + 1) * CellWidth + 15) / 16 * 2);
    put32(out, 0);  // device name
    put32(out, faceOffset);
    put32(out, 0);  // bits pointer (filled in by a loader)
    put32(out, bitsOffset);
    put8(out, 0);
}

}  // namespace

std::vector<uint8_t> buildFallbackFont(const BuildContext& ctx) {
    const int count = LastChar - FirstChar + 1;
    const int glyphBytes = (CellWidth + 7) / 8 * CellHeight;
    const uint32_t tableSize = uint32_t(count + 1) * 4;  // plus the end entry
    const uint32_t bitsOffset = HeaderSize + tableSize;
    const uint32_t faceOffset = bitsOffset + uint32_t(count + 1) * glyphBytes;
    const uint32_t fileSize = faceOffset + sizeof FaceName;
    std::vector<uint8_t> out;
    putHeader(out, fileSize, faceOffset, bitsOffset);
    for (int i = 0; i <= count; ++i) {
        put16(out, CellWidth);
        put16(out, int(bitsOffset) + i * glyphBytes);
    }
    for (int code = FirstChar; code <= LastChar; ++code)
        putGlyph(out, glyphCell(ctx.lib, code));
    putGlyph(out, glyphCell(ctx.lib, ' '));  // the end entry's blank cell
    out.insert(out.end(), FaceName, FaceName + sizeof FaceName);
    if (out.size() != fileSize)
        throw std::runtime_error("font writer: size mismatch");
    return out;
}
