// The stage table as text: one block per stage.
//
//   stage 0
//   tileset: Town
//   filename: Harbour
//   scroll: 0
//   bg: bkDusk
//   npc1: Guest
//   npc2: Guest
//   boss: 0
//   name: Harbour at dusk
//
// Blocks come in stage order; a field left out is zero. Names are escaped
// (see escapeField) so that every byte of a field survives a round trip.
#include "stage_text.h"

#include <cstring>

#include "stage/stage_files.h"

namespace {

// One fixed-size byte field of StageEntry: its text key, its byte offset, and its size.
struct NameField {
    const char* key;
    size_t offset;
    size_t size;
};

// This order is the order stageTableText writes the fields. The numeric scroll and boss lines are
// inserted before bg and before name.
const NameField NameFields[] = {
    {"tileset", offsetof(StageEntry, tileset), 16}, {"filename", offsetof(StageEntry, filename), 16},
    {"bg", offsetof(StageEntry, bgName), 16},       {"npc1", offsetof(StageEntry, npc1), 16},
    {"npc2", offsetof(StageEntry, npc2), 16},       {"name", offsetof(StageEntry, mapName), 34},
};

// Points at the field's raw bytes inside the entry, found through its offsetof position.
uint8_t* fieldBytes(StageEntry& entry, const NameField& field) {
    return reinterpret_cast<uint8_t*>(&entry) + field.offset;
}

// Applies one "key: value" line to the entry.
void applyField(const TextSource& source, const SourceLine& line, StageEntry& entry) {
    size_t colon = line.text.find(':');
    if (colon == std::string::npos)
        sourceError(source, line.number, "expected \"key: value\"");
    // The key is not trimmed, so "tileset :" gives the key "tileset " and fails as an unknown
    // field.
    std::string key = line.text.substr(0, colon);
    std::string value = line.text.substr(colon + 1);
    // Only the blanks after the colon are removed here; readTextSource has already trimmed the
    // line's end. That trimming is why escapeField writes edge spaces as \x20.
    value.erase(0, value.find_first_not_of(" \t"));
    for (const NameField& field : NameFields) {
        if (key != field.key)
            continue;
        if (!unescapeField(value, fieldBytes(entry, field), field.size))
            sourceError(source, line.number, key + " is malformed or longer than " +
                                                 std::to_string(field.size) + " bytes");
        return;
    }
    long number;
    if (key != "scroll" && key != "boss")
        sourceError(source, line.number, "unknown field " + key);
    if (!parseInteger(value, -128, 127, number))
        sourceError(source, line.number, key + " must be a number from -128 to 127");
    (key == "scroll" ? entry.scrollType : entry.bossNo) = int8_t(number);
}

}  // namespace

std::vector<StageEntry> parseStageTable(const TextSource& source) {
    std::vector<StageEntry> entries;
    for (const SourceLine& line : source.lines) {
        std::vector<std::string> parts = words(line.text);
        if (parts.size() == 2 && parts[0] == "stage") {
            long number;
            // Stage numbers must run 0, 1, 2, … in order: each "stage N" must equal the count of
            // blocks read so far.
            if (!parseInteger(parts[1], 0, 1000000, number) || size_t(number) != entries.size())
                sourceError(source, line.number, "expected stage " + std::to_string(entries.size()));
            entries.emplace_back();
            // Zeroing the whole struct, padding included, makes left-out fields zero and leaves
            // name bytes after the text as zero.
            std::memset(&entries.back(), 0, sizeof(StageEntry));
            continue;
        }
        if (entries.empty())
            sourceError(source, line.number, "a field before the first \"stage N\" line");
        applyField(source, line, entries.back());
    }
    return entries;
}

std::string stageTableText(const std::vector<StageEntry>& entries) {
    std::string out = "# Stage table: one block per stage, in stage order.\n";
    for (size_t n = 0; n < entries.size(); ++n) {
        // Copied because fieldBytes needs a non-const entry.
        StageEntry entry = entries[n];
        out += "\nstage " + std::to_string(n) + "\n";
        for (const NameField& field : NameFields) {
            // Puts scroll just before bg and boss just before name, giving the field order
            // documented at the top.
            if (std::strcmp(field.key, "bg") == 0) {
                out += "scroll: " + std::to_string(entry.scrollType) + "\n";
            } else if (std::strcmp(field.key, "name") == 0) {
                out += "boss: " + std::to_string(entry.bossNo) + "\n";
            }
            out += std::string(field.key) + ": " + escapeField(fieldBytes(entry, field), field.size) + "\n";
        }
    }
    return out;
}
