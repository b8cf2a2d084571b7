// Writing and reading Tiled maps and tilesets with pugixml.
#include "tmx_map.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>

namespace {

// Property names in the order their values are written by exportObjects and read into values[0..4]
// by importObject. The last one, "layer", is the only one limited to 0-255.
const char* const PlacementProperties[] = {"kind", "flagId", "event", "bits", "layer"};

// Serialises the document as UTF-8 with a one-space indent.
std::string saved(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, " ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

void intProperty(pugi::xml_node properties, const char* name, long value) {
    pugi::xml_node p = properties.append_child("property");
    p.append_attribute("name") = name;
    p.append_attribute("type") = "int";
    p.append_attribute("value") = value;
}

// Tiled numbers tiles from 1 because gid 0 means no tile, so each tile index is written plus one.
// With width 3, the layer {0,5,255,1} becomes "\n1,6,256,\n2\n". Each row but the last ends with a
// comma before the line break. Width must be above 0, since it is used as a divisor.
std::string csv(const std::vector<uint8_t>& layer, int32_t width) {
    std::string out = "\n";
    for (size_t i = 0; i < layer.size(); ++i) {
        out += std::to_string(int(layer[i]) + 1);
        if (i + 1 < layer.size())
            out += (i + 1) % size_t(width) == 0 ? ",\n" : ",";
    }
    return out + "\n";
}

void exportObjects(pugi::xml_node map, const std::vector<Placement>& placements,
                   const std::vector<std::string>& names) {
    pugi::xml_node group = map.append_child("objectgroup");
    // The group's id follows the tile layer ids 1 to MapLayerCount; exportTmx's nextlayerid counts
    // on this.
    group.append_attribute("id") = MapLayerCount + 1;
    group.append_attribute("name") = TmxObjectGroup;
    int id = 1;
    for (const Placement& p : placements) {
        pugi::xml_node object = group.append_child("object");
        object.append_attribute("id") = id++;
        // A kind that has no non-empty name falls back to "Entity_" and its number, such as
        // "Entity_7".
        bool named = p.kind >= 0 && size_t(p.kind) < names.size() && !names[size_t(p.kind)].empty();
        std::string name = named ? names[size_t(p.kind)] : "Entity_" + std::to_string(p.kind);
        object.append_attribute("name") = name.c_str();
        // Objects are tile-sized squares at the tile's corner, so importObject's centre rule maps
        // them back. Tile 3 gives x 96, and its centre 112 / 32 = 3.5 floors to 3.
        object.append_attribute("x") = long(p.tileX) * TmxTileSize;
        object.append_attribute("y") = long(p.tileY) * TmxTileSize;
        object.append_attribute("width") = TmxTileSize;
        object.append_attribute("height") = TmxTileSize;
        pugi::xml_node properties = object.append_child("properties");
        const long values[] = {p.kind, p.flagId, p.event, p.bits, p.layer};
        // The 5 is the count of PlacementProperties and of values.
        for (size_t i = 0; i < 5; ++i)
            intProperty(properties, PlacementProperties[i], values[i]);
    }
}

// A whole decimal integer within [low, high].
bool parseInteger(const char* text, long low, long high, long& out) {
    // The empty check matters because strtol would read "" as 0 without reporting an error.
    if (text == nullptr || *text == '\0')
        return false;
    // errno is cleared so that an ERANGE from this call can be told apart from an earlier one.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // strtol accepts leading whitespace and a sign, so " +5" passes; trailing characters such as
    // "5 " fail. On failure out is left unchanged.
    if (errno != 0 || *end != '\0' || value < low || value > high)
        return false;
    out = value;
    return true;
}

// A pixel coordinate within the range a tile position can reach.
bool parseCoordinate(const char* text, double& out) {
    if (text == nullptr || *text == '\0')
        return false;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // Tiled may write fractional coordinates, hence strtod. The 1e9 bound keeps the later centre
    // sum and division finite before the int16 range check.
    if (*end != '\0' || !std::isfinite(value) || std::fabs(value) > 1e9)
        return false;
    out = value;
    return true;
}

// Lets every check end in a single `return fail(...)`.
bool fail(std::string& error, const std::string& message) {
    error = message;
    return false;
}

// The integer property `name` among a node's properties.
bool propertyValue(pugi::xml_node node, const char* name, long low, long high, long& out) {
    // Only the first property with that name counts: if it has the wrong type or a bad value, this
    // fails even when a later duplicate would pass. A node without properties yields false.
    for (pugi::xml_node p : node.child("properties").children("property")) {
        if (std::strcmp(p.attribute("name").value(), name) != 0)
            continue;
        const char* type = p.attribute("type").value();
        if (std::strcmp(type, "int") != 0)
            return false;
        return parseInteger(p.attribute("value").value(), low, high, out);
    }
    return false;
}

std::string baseName(const std::string& path) {
    // Both separators are handled, so "tiles\\a.png" and "../img/a.png" both give "a.png".
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool importTileset(pugi::xml_node map, const TsxReader& readTsx, const std::string& expectedImage,
                   TmxStage& stage, std::string& error) {
    auto tilesets = map.children("tileset");
    size_t count = size_t(std::distance(tilesets.begin(), tilesets.end()));
    pugi::xml_node tileset = map.child("tileset");
    // Every tileset child is counted. The map needs exactly one, with firstgid 1; the -1 default
    // makes a missing attribute fail. A source attribute marks it as external, since an embedded
    // tileset has none.
    if (count != 1 || tileset.attribute("firstgid").as_llong(-1) != 1 ||
        *tileset.attribute("source").value() == '\0')
        return fail(error, "the map must use exactly one external tileset (.tsx) with first gid 1");
    std::string text;
    std::string source = tileset.attribute("source").value();
    // The caller's reader resolves the source; this function never opens files itself.
    if (!readTsx(source, text))
        return fail(error, "the tileset " + source + " cannot be read");
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str()))
        return fail(error, "the tileset " + source + " is not valid XML");
    pugi::xml_node root = doc.child("tileset");
    std::string image = root.child("image").attribute("source").value();
    // Only the file name is compared, so the image may sit in any folder.
    if (baseName(image) != expectedImage)
        return fail(error, "the tileset " + source + " shows \"" + image + "\", not the stage's " +
                               expectedImage);
    if (root.attribute("tilewidth").as_llong() != TmxTileSize ||
        root.attribute("tileheight").as_llong() != TmxTileSize)
        return fail(error, "the tileset's tiles must be 32 x 32 pixels");
    // The attributes are zeroed first, so a tile with no tile element, or one with no properties,
    // gets attribute 0.
    std::memset(stage.attributes, 0, AttributeCount);
    for (pugi::xml_node tile : root.children("tile")) {
        long id = 0;
        long attribute = 0;
        // A tile id outside the attribute table stops the import. If an id appears twice, the
        // later element's value wins.
        if (!parseInteger(tile.attribute("id").value(), 0, AttributeCount - 1, id))
            return fail(error, "the tileset has a tile id outside 0-255");
        // A tile element without properties is allowed; one that has properties must carry the
        // attribute property.
        if (!tile.child("properties"))
            continue;
        if (!propertyValue(tile, TmxAttributeProperty, 0, 255, attribute))
            return fail(error, "tile " + std::to_string(id) +
                                   " of the tileset lacks an integer property \"attribute\" of 0-255");
        stage.attributes[id] = uint8_t(attribute);
    }
    return true;
}

// One CSV layer into `cells` tiles; gid 0 (no tile) reads as tile 0.
bool importLayer(pugi::xml_node layer, uint64_t cells, std::vector<uint8_t>& out, std::string& error) {
    std::string name = layer.attribute("name").value();
    pugi::xml_node data = layer.child("data");
    // Only plain CSV is read; base64 data or any compression attribute is refused.
    if (std::strcmp(data.attribute("encoding").value(), "csv") != 0 || data.attribute("compression"))
        return fail(error, "layer \"" + name + "\" must be stored as CSV");
    out.clear();
    // cells is bounded by TmxCellLimit in importTmx, so this reserve stays bounded.
    out.reserve(size_t(cells));
    const char* p = data.child_value();
    while (true) {
        while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')
            ++p;
        if (*p == '\0')
            break;
        const char* start = p;
        // Only digits are collected, so a sign or any other character gives an empty number.
        // parseInteger then rejects it, and the message quotes up to 12 characters from that
        // point.
        while (*p >= '0' && *p <= '9')
            ++p;
        std::string number(start, p);
        long gid = 0;
        // Gids run from 0 to AttributeCount, since gid g is tile g - 1. A flipped tile carries
        // high flag bits, which push it far past that range.
        if (!parseInteger(number.c_str(), 0, long(AttributeCount), gid))
            return fail(error, "layer \"" + name + "\" holds a tile \"" +
                                   std::string(start, std::min<size_t>(std::strlen(start), 12)) +
                                   "\" outside the tileset (gids 0-256, unflipped)");
        // This is checked before the push, so a layer with too many tiles stops at the first extra
        // one.
        if (out.size() >= cells)
            return fail(error, "layer \"" + name + "\" holds more tiles than the map's size");
        // Both gid 0 and gid 1 become tile 0.
        out.push_back(uint8_t(gid == 0 ? 0 : gid - 1));
        while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')
            ++p;
        // The comma is optional, so "1 2" reads as two tiles. A doubled comma fails, because the
        // next number is empty. A trailing comma is fine, because the loop then meets the
        // terminator.
        if (*p == ',')
            ++p;
    }
    if (out.size() != cells)
        return fail(error, "layer \"" + name + "\" holds " + std::to_string(out.size()) +
                               " tiles, the map's size needs " + std::to_string(cells));
    return true;
}

bool importLayers(pugi::xml_node map, TmxStage& stage, std::string& error) {
    std::vector<pugi::xml_node> layers;
    // Children are walked in document order, so the layers keep the file's order. Children other
    // than groups and image layers, such as the tileset or the object group, are passed over here.
    for (pugi::xml_node child : map.children()) {
        if (std::strcmp(child.name(), "layer") == 0)
            layers.push_back(child);
        else if (std::strcmp(child.name(), "group") == 0 || std::strcmp(child.name(), "imagelayer") == 0)
            return fail(error, "the map may hold only four tile layers and the object group");
    }
    if (layers.size() != size_t(MapLayerCount))
        return fail(error, "the map has " + std::to_string(layers.size()) +
                               " tile layers; a stage has exactly 4, \"Layer 1\" to \"Layer 4\"");
    // Both sides were already limited in importTmx, and 64 bits keep the product from overflowing.
    uint64_t cells = uint64_t(stage.map.width) * uint64_t(stage.map.height);
    for (int i = 0; i < MapLayerCount; ++i) {
        pugi::xml_node layer = layers[size_t(i)];
        // The layers must carry the expected names in order, so a reordered file is refused rather
        // than silently swapped.
        if (std::strcmp(layer.attribute("name").value(), TmxLayerNames[i]) != 0)
            return fail(error, "tile layer " + std::to_string(i + 1) + " must be named \"" +
                                   TmxLayerNames[i] + "\"");
        if (layer.attribute("width").as_llong() != stage.map.width ||
            layer.attribute("height").as_llong() != stage.map.height)
            return fail(error, std::string("layer \"") + TmxLayerNames[i] +
                                   "\" does not have the map's size");
        if (!importLayer(layer, cells, stage.map.layers[i], error))
            return false;
    }
    return true;
}

bool importObject(pugi::xml_node object, int32_t index, TmxStage& stage, std::string& error) {
    // The label gives the 1-based position and the file's id; the third object with id 7 reads
    // "object 3 (id 7)".
    std::string which = "object " + std::to_string(index + 1) + " (id " +
                        object.attribute("id").value() + ")";
    double x = 0, y = 0, width = 0, height = 0;
    if (!parseCoordinate(object.attribute("x").value(), x) ||
        !parseCoordinate(object.attribute("y").value(), y))
        return fail(error, which + " has no usable position");
    // Width and height are optional, and a failed parse leaves 0, so a point object is placed by
    // its x and y alone.
    if (object.attribute("width"))
        parseCoordinate(object.attribute("width").value(), width);
    if (object.attribute("height"))
        parseCoordinate(object.attribute("height").value(), height);
    // The tile under the object's centre.
    double tileX = std::floor((x + width / 2) / TmxTileSize);
    double tileY = std::floor((y + height / 2) / TmxTileSize);
    // Checking the floored value before the int16_t casts below keeps the casts within range.
    if (tileX < INT16_MIN || tileX > INT16_MAX || tileY < INT16_MIN || tileY > INT16_MAX)
        return fail(error, which + " lies outside the tile positions a placement can hold");
    long values[5];
    for (int i = 0; i < 5; ++i) {
        // Only the layer is unsigned 0-255; the other four take the whole int16_t range.
        long high = i == 4 ? 255 : INT16_MAX;
        long low = i == 4 ? 0 : INT16_MIN;
        if (!propertyValue(object, PlacementProperties[i], low, high, values[i]))
            return fail(error, which + " lacks an integer property \"" + PlacementProperties[i] +
                                   "\" of " + std::to_string(low) + " to " + std::to_string(high));
    }
    Placement p;
    p.tileX = int16_t(tileX);
    p.tileY = int16_t(tileY);
    p.kind = int16_t(values[0]);
    p.flagId = int16_t(values[1]);
    p.event = int16_t(values[2]);
    p.bits = int16_t(values[3]);
    p.layer = uint8_t(values[4]);
    // index is the object's position in the group, not its Tiled id.
    p.index = index;
    stage.placements.push_back(p);
    return true;
}

bool importObjects(pugi::xml_node map, TmxStage& stage, std::string& error) {
    stage.placements.clear();
    std::vector<pugi::xml_node> groups;
    for (pugi::xml_node group : map.children("objectgroup"))
        groups.push_back(group);
    // Exactly one object group is required, and it must carry the name TmxObjectGroup.
    if (groups.size() != 1 || std::strcmp(groups[0].attribute("name").value(), TmxObjectGroup) != 0)
        return fail(error, "the map must have one object group, \"Entities\"");
    int32_t index = 0;
    for (pugi::xml_node object : groups[0].children("object")) {
        // The test runs before the increment, so at most INT16_MAX objects are read; one more
        // fails.
        if (index >= INT16_MAX)
            return fail(error, "the object group holds more objects than a placement file can");
        if (!importObject(object, index++, stage, error))
            return false;
    }
    return true;
}

}  // namespace

std::string exportTmx(const TmxStage& stage, const std::string& tsxSource,
                      const std::vector<std::string>& names) {
    pugi::xml_document doc;
    pugi::xml_node map = doc.append_child("map");
    map.append_attribute("version") = "1.8";
    map.append_attribute("orientation") = "orthogonal";
    map.append_attribute("renderorder") = "right-down";
    map.append_attribute("width") = stage.map.width;
    map.append_attribute("height") = stage.map.height;
    map.append_attribute("tilewidth") = TmxTileSize;
    map.append_attribute("tileheight") = TmxTileSize;
    map.append_attribute("infinite") = 0;
    // The next free layer id follows the tile layers (1 to MapLayerCount) and the object group
    // (MapLayerCount + 1).
    map.append_attribute("nextlayerid") = MapLayerCount + 2;
    // Object ids run from 1 to the number of placements, so the next free one is one past the
    // count.
    map.append_attribute("nextobjectid") = (unsigned long long)(stage.placements.size() + 1);
    pugi::xml_node tileset = map.append_child("tileset");
    tileset.append_attribute("firstgid") = 1;
    // The tileset stays external, which is the only form importTileset accepts back.
    tileset.append_attribute("source") = tsxSource.c_str();
    for (int i = 0; i < MapLayerCount; ++i) {
        pugi::xml_node layer = map.append_child("layer");
        layer.append_attribute("id") = i + 1;
        layer.append_attribute("name") = TmxLayerNames[i];
        layer.append_attribute("width") = stage.map.width;
        layer.append_attribute("height") = stage.map.height;
        pugi::xml_node data = layer.append_child("data");
        data.append_attribute("encoding") = "csv";
        data.text() = csv(stage.map.layers[i], stage.map.width).c_str();
    }
    exportObjects(map, stage.placements, names);
    return saved(doc);
}

std::string exportTsx(const std::string& name, const TsxImage& image,
                      const uint8_t attributes[AttributeCount]) {
    pugi::xml_document doc;
    pugi::xml_node tileset = doc.append_child("tileset");
    // Integer division drops any pixels beyond whole tiles; a 512 x 256 image gives 16 columns and
    // 128 tiles.
    int columns = image.width / TmxTileSize;
    tileset.append_attribute("version") = "1.8";
    tileset.append_attribute("name") = name.c_str();
    tileset.append_attribute("tilewidth") = TmxTileSize;
    tileset.append_attribute("tileheight") = TmxTileSize;
    tileset.append_attribute("tilecount") = columns * (image.height / TmxTileSize);
    tileset.append_attribute("columns") = columns;
    pugi::xml_node img = tileset.append_child("image");
    img.append_attribute("source") = image.source.c_str();
    // The game draws the mask colour as see-through; so shall Tiled.
    img.append_attribute("trans") = "ff00ff";
    img.append_attribute("width") = image.width;
    img.append_attribute("height") = image.height;
    // An element is written for every attribute id, even beyond tilecount, so importTileset reads
    // every attribute back.
    for (size_t id = 0; id < AttributeCount; ++id) {
        pugi::xml_node tile = tileset.append_child("tile");
        tile.append_attribute("id") = (unsigned long long)id;
        intProperty(tile.append_child("properties"), TmxAttributeProperty, attributes[id]);
    }
    return saved(doc);
}

bool importTmx(const std::string& tmxText, const TsxReader& readTsx, const std::string& expectedImage,
               TmxStage& stage, std::string& error) {
    pugi::xml_document doc;
    // The buffer is read with its size, so the text needs no terminator. Errors report pugixml's
    // description and the byte offset.
    pugi::xml_parse_result parsed = doc.load_buffer(tmxText.data(), tmxText.size());
    if (!parsed)
        return fail(error, std::string("the map is not valid XML: ") + parsed.description() +
                               " at byte " + std::to_string(parsed.offset));
    pugi::xml_node map = doc.child("map");
    // A missing map element, any other orientation, or an infinite map is refused.
    if (!map || std::strcmp(map.attribute("orientation").value(), "orthogonal") != 0 ||
        map.attribute("infinite").as_int() != 0)
        return fail(error, "the file is not a finite orthogonal Tiled map");
    if (map.attribute("tilewidth").as_llong() != TmxTileSize ||
        map.attribute("tileheight").as_llong() != TmxTileSize)
        return fail(error, "the map's tiles must be 32 x 32 pixels");
    long width = 0, height = 0;
    // Each side must be 1-65535, and the product must not exceed TmxCellLimit. The original
    // attribute text is quoted on failure.
    if (!parseInteger(map.attribute("width").value(), 1, 65535, width) ||
        !parseInteger(map.attribute("height").value(), 1, 65535, height) ||
        uint64_t(width) * uint64_t(height) > TmxCellLimit)
        return fail(error, "the map's size " + std::string(map.attribute("width").value()) + " x " +
                               map.attribute("height").value() +
                               " does not fit a stage (1-65535 tiles a side, at most " +
                               std::to_string(TmxCellLimit) + " tiles)");
    // The size is stored before importLayers, which checks each layer against it and sizes the
    // cell count from it.
    stage.map.width = int32_t(width);
    stage.map.height = int32_t(height);
    // The tileset, then the layers, then the objects are read. The first failure stops the import,
    // and stage may be left partly filled.
    return importTileset(map, readTsx, expectedImage, stage, error) &&
           importLayers(map, stage, error) && importObjects(map, stage, error);
}
