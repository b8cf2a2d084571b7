// Maps and tile attributes as text.
//
// Map:
//   map 40 30          width and height in tiles
//   key . 0            a character and its tile number, for every layer
//   layer 2            the rows that follow belong to layer 2
//   key # 65           a character for this layer only
//   |####....|         one row per line, exactly width characters
//   % 41 41 00 ...     or a row of width hexadecimal tile numbers
// A layer that is left out is all zero. Rows begin with '|' so that '#' can
// be a tile character there; elsewhere '#' starts a comment.
//
// Attributes: 256 hexadecimal bytes, 16 to a line, tile 0 first.
#include "stage_text.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

// Characters the dump gives to tile numbers, tile 0 taking '.'.
const char DumpCharacters[] =
    "#ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789=+-*/<>~^!?@$&()[]{};:,'\"`_";

struct MapParse {
    const TextSource& source;
    MapImage map;
    std::map<char, int> sharedKeys;
    std::map<char, int> layerKeys;
    int layer = -1;
    int rowsRead = 0;
};

void finishLayer(MapParse& p, int line) {
    if (p.layer >= 0 && p.rowsRead != p.map.height)
        sourceError(p.source, line, "layer " + std::to_string(p.layer) + " has " +
                                        std::to_string(p.rowsRead) + " rows, expected " +
                                        std::to_string(p.map.height));
}

void readKey(MapParse& p, const SourceLine& line, const std::vector<std::string>& parts) {
    long tile;
    bool commentAfter = parts.size() > 3 && parts[3][0] == '#';
    if ((parts.size() != 3 && !commentAfter) || parts[1].size() != 1 || parts[1] == "|" ||
        parts[1] == "%" || !parseInteger(parts[2], 0, 255, tile))
        sourceError(p.source, line.number, "expected \"key C N\" with one character and a tile 0-255");
    (p.layer < 0 ? p.sharedKeys : p.layerKeys)[parts[1][0]] = int(tile);
}

void readRow(MapParse& p, const SourceLine& line) {
    if (p.layer < 0 || p.rowsRead >= p.map.height)
        sourceError(p.source, line.number, p.layer < 0 ? "a row before \"layer K\"" : "too many rows");
    uint8_t* row = &p.map.layers[p.layer][size_t(p.rowsRead) * size_t(p.map.width)];
    if (line.text[0] == '%') {
        std::vector<std::string> values = words(line.text.substr(1));
        if (int(values.size()) != p.map.width)
            sourceError(p.source, line.number, "expected " + std::to_string(p.map.width) + " tiles");
        for (int x = 0; x < p.map.width; ++x) {
            long tile;
            if (!parseInteger("0x" + values[size_t(x)], 0, 255, tile))
                sourceError(p.source, line.number, "bad tile " + values[size_t(x)]);
            row[x] = uint8_t(tile);
        }
    } else {
        std::string cells = line.text.substr(1);
        if (cells.empty() || cells.back() != '|' || int(cells.size()) - 1 != p.map.width)
            sourceError(p.source, line.number, "expected |" + std::to_string(p.map.width) + " characters|");
        for (int x = 0; x < p.map.width; ++x) {
            char c = cells[size_t(x)];
            auto found = p.layerKeys.find(c);
            if (found == p.layerKeys.end() && (found = p.sharedKeys.find(c)) == p.sharedKeys.end())
                sourceError(p.source, line.number, std::string("no key for '") + c + "'");
            row[x] = uint8_t(found->second);
        }
    }
    ++p.rowsRead;
}

void readSize(MapParse& p, const SourceLine& line, const std::vector<std::string>& parts) {
    long width, height;
    if (parts.size() != 3 || !parseInteger(parts[1], 0, 65535, width) ||
        !parseInteger(parts[2], 0, 65535, height))
        sourceError(p.source, line.number, "expected \"map WIDTH HEIGHT\"");
    p.map.width = int32_t(width);
    p.map.height = int32_t(height);
    for (std::vector<uint8_t>& layer : p.map.layers)
        layer.assign(size_t(width) * size_t(height), 0);
}

}  // namespace

MapImage parseMap(const TextSource& source) {
    MapParse p{source, {}, {}, {}, -1, 0};
    bool sized = false;
    for (const SourceLine& line : source.lines) {
        std::vector<std::string> parts = words(line.text);
        if (!sized) {
            if (parts.empty() || parts[0] != "map")
                sourceError(source, line.number, "the first line must be \"map WIDTH HEIGHT\"");
            readSize(p, line, parts);
            sized = true;
        } else if (line.text[0] == '|' || line.text[0] == '%') {
            readRow(p, line);
        } else if (words(line.raw)[0] == "key") {
            // Read from the whole line: '#' may be the key's character.
            readKey(p, line, words(line.raw));
        } else if (parts[0] == "layer") {
            long k;
            if (parts.size() != 2 || !parseInteger(parts[1], 0, 3, k))
                sourceError(source, line.number, "expected \"layer K\" with K 0-3");
            finishLayer(p, line.number);
            p.layer = int(k);
            p.layerKeys.clear();
            p.rowsRead = 0;
        } else {
            sourceError(source, line.number, "unknown line");
        }
    }
    if (!sized)
        sourceError(source, 1, "empty map source");
    finishLayer(p, source.lines.back().number);
    return p.map;
}

namespace {

std::string hexRow(const uint8_t* row, int width) {
    std::string out = "%";
    char hex[4];
    for (int x = 0; x < width; ++x) {
        std::snprintf(hex, sizeof hex, " %02X", row[x]);
        out += hex;
    }
    return out + "\n";
}

std::string layerText(const MapImage& map, int k) {
    const std::vector<uint8_t>& layer = map.layers[k];
    std::set<int> used(layer.begin(), layer.end());
    std::string out = "\nlayer " + std::to_string(k) + "\n";
    std::map<int, char> character;
    size_t available = (sizeof DumpCharacters - 1) + (used.count(0) ? 1 : 0);
    bool asHex = used.size() > available;
    if (!asHex) {
        size_t next = 0;
        for (int tile : used) {
            character[tile] = tile == 0 ? '.' : DumpCharacters[next++];
            out += std::string("key ") + character[tile] + " " + std::to_string(tile) + "\n";
        }
    }
    for (int y = 0; y < map.height; ++y) {
        const uint8_t* row = &layer[size_t(y) * size_t(map.width)];
        if (asHex) {
            out += hexRow(row, map.width);
            continue;
        }
        out += "|";
        for (int x = 0; x < map.width; ++x)
            out += character[row[x]];
        out += "|\n";
    }
    return out;
}

}  // namespace

std::string mapText(const MapImage& map) {
    std::string out = "map " + std::to_string(map.width) + " " + std::to_string(map.height) + "\n";
    for (int k = 0; k < MapLayerCount; ++k) {
        const std::vector<uint8_t>& layer = map.layers[k];
        bool empty = std::all_of(layer.begin(), layer.end(), [](uint8_t t) { return t == 0; });
        if (!empty)
            out += layerText(map, k);
    }
    return out;
}

std::vector<uint8_t> parseAttributes(const TextSource& source) {
    std::vector<uint8_t> attributes;
    for (const SourceLine& line : source.lines) {
        for (const std::string& word : words(line.text)) {
            long value;
            if (!parseInteger("0x" + word, 0, 255, value) || word.size() > 2)
                sourceError(source, line.number, "bad attribute " + word);
            attributes.push_back(uint8_t(value));
        }
    }
    if (attributes.size() != AttributeCount)
        sourceError(source, source.lines.empty() ? 1 : source.lines.back().number,
                    "expected 256 attributes, found " + std::to_string(attributes.size()));
    return attributes;
}

std::string attributesText(const uint8_t attributes[AttributeCount]) {
    std::string out = "# Tile attributes, tile 0 first, 16 to a line.\n";
    char text[8];
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            std::snprintf(text, sizeof text, column ? " %02X" : "%02X", attributes[row * 16 + column]);
            out += text;
        }
        out += "  # tiles " + std::to_string(row * 16) + "-" + std::to_string(row * 16 + 15) + "\n";
    }
    return out;
}
