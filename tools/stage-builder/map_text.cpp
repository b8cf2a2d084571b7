// Maps and tile attributes as text.
//
// Map:
//   map 40 30          width and height in tiles
//   key . 0            a character and its tile number, for every layer
//   layer 2            the rows that follow belong to layer 2
//   key # 65           a character for this layer only
//   |####....|         one row per line, exactly width characters
//   % 41 41 00 ...     or a row of width hexadecimal tile numbers
//   auto B 32          a character whose tile is chosen by its neighbours:
//                      32 + 1 (above) + 2 (right) + 4 (below) + 8 (left) for
//                      each neighbour that joins it
//   join ab            characters that join auto tiles without being one
// An auto tile joins every auto tile, the join characters of its layer and
// the outside of the map, so a tileset's sixteen edge pieces fit together
// by themselves. A layer that is left out is all zero. Rows begin with '|' so that '#' can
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

// What a cell of the layer being read is to its auto-tile neighbours.
enum CellJoin : uint8_t { Apart = 0, Joins = 1, AutoTile = 2 };

struct MapParse {
    const TextSource& source;
    MapImage map;
    std::map<char, int> sharedKeys;
    std::map<char, int> layerKeys;
    std::map<char, int> sharedAuto;
    std::map<char, int> layerAuto;
    std::set<char> layerJoins;
    std::vector<uint8_t> joins;  // CellJoin per cell of the current layer
    int layer = -1;
    int rowsRead = 0;
};

bool joinsAt(const MapParse& p, int x, int y) {
    if (x < 0 || y < 0 || x >= p.map.width || y >= p.map.height)
        return true;
    return p.joins[size_t(y) * size_t(p.map.width) + size_t(x)] != Apart;
}

// Adds to every auto cell of the layer the sum of its joining neighbours.
void resolveAutoTiles(MapParse& p) {
    std::vector<uint8_t>& layer = p.map.layers[p.layer];
    for (int y = 0; y < p.map.height; ++y)
        for (int x = 0; x < p.map.width; ++x) {
            size_t cell = size_t(y) * size_t(p.map.width) + size_t(x);
            if (p.joins[cell] != AutoTile)
                continue;
            int mask = (joinsAt(p, x, y - 1) ? 1 : 0) | (joinsAt(p, x + 1, y) ? 2 : 0) |
                       (joinsAt(p, x, y + 1) ? 4 : 0) | (joinsAt(p, x - 1, y) ? 8 : 0);
            layer[cell] = uint8_t(layer[cell] + mask);
        }
}

void finishLayer(MapParse& p, int line) {
    if (p.layer >= 0 && p.rowsRead != p.map.height)
        sourceError(p.source, line, "layer " + std::to_string(p.layer) + " has " +
                                        std::to_string(p.rowsRead) + " rows, expected " +
                                        std::to_string(p.map.height));
    if (p.layer >= 0)
        resolveAutoTiles(p);
}

void readKey(MapParse& p, const SourceLine& line, const std::vector<std::string>& parts) {
    long tile;
    bool commentAfter = parts.size() > 3 && parts[3][0] == '#';
    if ((parts.size() != 3 && !commentAfter) || parts[1].size() != 1 || parts[1] == "|" ||
        parts[1] == "%" || !parseInteger(parts[2], 0, 255, tile))
        sourceError(p.source, line.number, "expected \"" + parts[0] + " C N\" with one character and a tile 0-255");
    if (parts[0] == "auto" && tile > 240)
        sourceError(p.source, line.number, "an auto tile needs 16 tiles from its base: at most 240");
    std::map<char, int>& keys = parts[0] == "auto" ? (p.layer < 0 ? p.sharedAuto : p.layerAuto)
                                                   : (p.layer < 0 ? p.sharedKeys : p.layerKeys);
    keys[parts[1][0]] = int(tile);
}

void readJoin(MapParse& p, const SourceLine& line, const std::vector<std::string>& parts) {
    if (p.layer < 0 || parts.size() < 2)
        sourceError(p.source, line.number, "expected \"join CHARACTERS\" inside a layer");
    for (size_t i = 1; i < parts.size(); ++i) {
        if (i > 1 && parts[i][0] == '#')
            break;  // a comment after the characters
        p.layerJoins.insert(parts[i].begin(), parts[i].end());
    }
}

// The tile of character c and how it joins auto tiles; false when unknown.
bool cellOf(const MapParse& p, char c, uint8_t& tile, uint8_t& join) {
    for (const std::map<char, int>* keys : {&p.layerAuto, &p.sharedAuto})
        if (keys->count(c)) {
            tile = uint8_t(keys->at(c));
            join = AutoTile;
            return true;
        }
    for (const std::map<char, int>* keys : {&p.layerKeys, &p.sharedKeys})
        if (keys->count(c)) {
            tile = uint8_t(keys->at(c));
            join = p.layerJoins.count(c) ? Joins : Apart;
            return true;
        }
    return false;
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
        uint8_t* join = &p.joins[size_t(p.rowsRead) * size_t(p.map.width)];
        for (int x = 0; x < p.map.width; ++x) {
            char c = cells[size_t(x)];
            if (!cellOf(p, c, row[x], join[x]))
                sourceError(p.source, line.number, std::string("no key for '") + c + "'");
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
    MapParse p{source, {}, {}, {}, {}, {}, {}, {}, -1, 0};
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
        } else if (words(line.raw)[0] == "key" || words(line.raw)[0] == "auto") {
            // Read from the whole line: '#' may be the key's character.
            readKey(p, line, words(line.raw));
        } else if (words(line.raw)[0] == "join") {
            readJoin(p, line, words(line.raw));
        } else if (parts[0] == "layer") {
            long k;
            if (parts.size() != 2 || !parseInteger(parts[1], 0, 3, k))
                sourceError(source, line.number, "expected \"layer K\" with K 0-3");
            finishLayer(p, line.number);
            p.layer = int(k);
            p.layerKeys.clear();
            p.layerAuto.clear();
            p.layerJoins.clear();
            p.joins.assign(size_t(p.map.width) * size_t(p.map.height), Apart);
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
