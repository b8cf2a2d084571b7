// stage-builder: turns the text sources of stage data into the game's binary
// files, and binary files back into text for review.
//
//   stage-builder table SOURCE -o dsmap.bin
//   stage-builder dump-table dsmap.bin [-o TEXT]
//   stage-builder map SOURCE -o FILE.pxm | FILE.pxa | FILE.pxe
//   stage-builder dump FILE.pxm | FILE.pxa | FILE.pxe | dsmap.bin [-o TEXT]
#include <cstdio>
#include <cstring>
#include <string>

#include "stage_text.h"

namespace {

const char Usage[] =
    "usage: stage-builder table SOURCE -o dsmap.bin\n"
    "       stage-builder dump-table dsmap.bin [-o TEXT]\n"
    "       stage-builder map SOURCE -o FILE.pxm|FILE.pxa|FILE.pxe\n"
    "       stage-builder dump FILE.pxm|FILE.pxa|FILE.pxe|dsmap.bin [-o TEXT]\n";

struct Arguments {
    std::string command;
    std::string input;
    std::string output;  // empty: standard output (dumps only)
};

// argv[1] is the command and argv[2] is the input. Only exactly three arguments, or five with "-o"
// fourth, are accepted; "-o" anywhere else is a usage error.
bool parseArguments(int argc, char** argv, Arguments& args) {
    if (argc < 3)
        return false;
    args.command = argv[1];
    args.input = argv[2];
    if (argc == 5 && std::strcmp(argv[3], "-o") == 0)
        args.output = argv[4];
    else if (argc != 3)
        return false;
    return true;
}

// Returns the extension with its dot, such as ".pxm" for "a/b.pxm", or an empty string when there
// is no dot. Callers compare it case-sensitively.
std::string extensionOf(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? "" : path.substr(dot);
}

// Reports a read failure through toolError with the path.
TextSource readSource(const std::string& path) {
    TextSource source;
    if (!readTextSource(path, source))
        toolError("cannot read " + path);
    return source;
}

// The file must be at least the header and exactly header + entry size × stored count. By the
// sizes the message names, a count of 2 needs 236 bytes. The arithmetic is done in 64 bits so a
// large stored count cannot wrap.
std::string tableDump(const std::string& path) {
    std::vector<uint8_t> bytes = readInput(path);
    StageTableImage table = decodeStageTable(bytes.data(), bytes.size());
    if (bytes.size() < StageTableHeaderSize ||
        bytes.size() != StageTableHeaderSize + StageEntrySize * uint64_t(table.storedCount))
        toolError(path + ": length " + std::to_string(bytes.size()) + " is not 4 + 116 x count (" +
                  std::to_string(table.storedCount) + ")");
    return stageTableText(table.entries);
}

// One-layer maps are refused. Tiles are decoded against an all-zero attribute table, since the
// dump needs only the tiles. The length must be the header plus four layers of width × height,
// computed in 64 bits.
std::string mapDump(const std::string& path) {
    std::vector<uint8_t> bytes = readInput(path);
    if (mapVersion(bytes.data(), bytes.size()) == MapVersionOneLayer)
        toolError(path + ": a one-layer map; loading it in the game converts it");
    uint8_t noAttributes[AttributeCount] = {};
    MapImage map;
    decodeMap(bytes.data(), bytes.size(), noAttributes, map);
    if (bytes.size() != MapHeaderSize + 4 * uint64_t(map.width) * uint64_t(map.height))
        toolError(path + ": length does not match a " + std::to_string(map.width) + " x " +
                  std::to_string(map.height) + " map of four layers");
    return mapText(map);
}

// An attribute file is exactly AttributeCount bytes, one per tile; any other length is refused.
std::string attributesDump(const std::string& path) {
    std::vector<uint8_t> bytes = readInput(path);
    if (bytes.size() != AttributeCount)
        toolError(path + ": an attribute file holds 256 bytes, not " + std::to_string(bytes.size()));
    return attributesText(bytes.data());
}

std::string placementsDump(const std::string& path) {
    std::string text, reason;
    if (!placementsText(readInput(path), text, reason))
        toolError(path + ": " + reason);
    return text;
}

// The format is chosen from the input's extension alone; the contents are not sniffed.
std::string dump(const std::string& path) {
    std::string extension = extensionOf(path);
    if (extension == ".pxm")
        return mapDump(path);
    if (extension == ".pxa")
        return attributesDump(path);
    if (extension == ".pxe")
        return placementsDump(path);
    if (extension == ".bin")
        return tableDump(path);
    toolError("cannot tell the format of " + path + " (.pxm, .pxa, .pxe or .bin)");
}

// The format is chosen from the output's extension, so a single source path can be parsed as a
// map, attributes or placements.
std::vector<uint8_t> buildStageFile(const std::string& source, const std::string& output) {
    std::string extension = extensionOf(output);
    if (extension == ".pxm")
        return encodeMap(parseMap(readSource(source)));
    if (extension == ".pxa")
        return parseAttributes(readSource(source));
    if (extension == ".pxe")
        return parsePlacements(readSource(source));
    toolError("the output of map must end in .pxm, .pxa or .pxe: " + output);
}

// An empty path, meaning no -o was given, sends the text to standard output.
void writeText(const std::string& path, const std::string& text) {
    if (path.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return;
    }
    writeOutput(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

// A usage error exits with 2. "table" and "map" need -o, while the dumps accept it or not.
// "dump-map" is taken as another name for "dump".
int main(int argc, char** argv) {
    Arguments args;
    if (!parseArguments(argc, argv, args)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    // "table" or "map" without -o does not match any branch and falls through to the usage
    // message.
    if (args.command == "table" && !args.output.empty()) {
        writeOutput(args.output, encodeStageTable(parseStageTable(readSource(args.input))));
    } else if (args.command == "map" && !args.output.empty()) {
        writeOutput(args.output, buildStageFile(args.input, args.output));
    } else if (args.command == "dump-table") {
        writeText(args.output, tableDump(args.input));
    } else if (args.command == "dump" || args.command == "dump-map") {
        writeText(args.output, dump(args.input));
    } else {
        std::fputs(Usage, stderr);
        return 2;
    }
    return 0;
}
