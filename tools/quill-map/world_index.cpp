// The world's index page and the doors it lists.
#include "world_index.h"

#include <cstdio>

#include "script/tsc.h"

namespace {

// Argument positions inside a "<TRA" command's args. findDoors needs all four, so it skips any
// "<TRA" with fewer than four arguments.
const size_t TraStage = 0;  // argument positions of "<TRA"
const size_t TraEvent = 1;
const size_t TraX = 2;
const size_t TraY = 3;

// Escapes the four characters that would break HTML text or a double-quoted attribute, and copies
// every other byte through unchanged. For example, `a<"b"` becomes `a&lt;&quot;b&quot;`.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Zero-pads to four digits, so event 90 prints as "0090" and 1200 as "1200". The 16-byte buffer
// holds any int32 with its sign.
std::string eventNumber(int32_t event) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", int(event));
    return text;
}

// Linear search that returns the first stage with the number, or nullptr. On nullptr, doorLine
// writes the stage number unlinked and adds "(not in the table)".
const IndexedStage* stageNumbered(const std::vector<IndexedStage>& stages, int32_t number) {
    for (const IndexedStage& s : stages) {
        if (s.number == number)
            return &s;
    }
    return nullptr;
}

std::string stageTitle(const IndexedStage& s) {
    return std::to_string(s.number) + " " + escapeHtml(s.name);
}

// Builds one list item per door: the event, every placement that runs it, then the target stage
// (linked when indexed), the target event and the arrival tile. A door with no placements shows
// only its event.
std::string doorLine(const StageDoor& door, const std::vector<IndexedStage>& stages) {
    std::string line = "<li>event " + eventNumber(door.event);
    for (const Placement& p : door.placedAt)
        line += ", placed at tile (" + std::to_string(p.tileX) + ", " + std::to_string(p.tileY) + ")";
    line += " &rarr; ";
    const IndexedStage* target = stageNumbered(stages, door.targetStage);
    if (target != nullptr)
        line += "<a href=\"#stage-" + std::to_string(target->number) + "\">" + stageTitle(*target) +
                "</a>";
    else
        line += "stage " + std::to_string(door.targetStage) + " (not in the table)";
    return line + ", event " + eventNumber(door.targetEvent) + ", arriving at tile (" +
           std::to_string(door.arrivalX) + ", " + std::to_string(door.arrivalY) + ")</li>\n";
}

// The section id "stage-N" is the anchor targeted by both the contents list in indexPage and the
// door links in doorLine. Names, file names and picture paths are escaped because they come from
// data.
std::string stageSection(const IndexedStage& s, const std::vector<IndexedStage>& stages) {
    std::string html = "<section id=\"stage-" + std::to_string(s.number) + "\">\n<h2>" +
                       stageTitle(s) + "</h2>\n<p>Map " + escapeHtml(s.fileName) + ", " +
                       std::to_string(s.widthTiles) + " &times; " + std::to_string(s.heightTiles) +
                       " tiles (" + std::to_string(s.pictureWidth) + " &times; " +
                       std::to_string(s.pictureHeight) + " pixels)</p>\n<p><img src=\"" +
                       escapeHtml(s.picture) + "\" width=\"" + std::to_string(s.pictureWidth) +
                       "\" height=\"" + std::to_string(s.pictureHeight) + "\" alt=\"" +
                       stageTitle(s) + "\"></p>\n";
    // A stage without doors gets a short note instead of an empty list.
    if (s.doors.empty())
        return html + "<p>No doors.</p>\n</section>\n";
    html += "<h3>Doors</h3>\n<ul>\n";
    for (const StageDoor& door : s.doors)
        html += doorLine(door, stages);
    return html + "</ul>\n</section>\n";
}

}  // namespace

// Compiles the script with a silent log and turns each "<TRA" that has at least four arguments
// into one door. An event holding two such commands yields two doors, and both list the same
// placements. Placements are matched on event number alone.
std::vector<StageDoor> findDoors(const uint8_t* plainScript, size_t length,
                                 const std::vector<Placement>& placements) {
    std::vector<ScriptEvent> events;
    compileScript(plainScript, length, events, CompileLog::Silent);
    std::vector<StageDoor> doors;
    for (const ScriptEvent& event : events) {
        for (const ScriptCommand& command : event.commands) {
            if (command.opcode != OpTra || command.args.size() <= TraY)
                continue;
            StageDoor door;
            door.event = event.number;
            door.targetStage = command.args[TraStage];
            door.targetEvent = command.args[TraEvent];
            door.arrivalX = command.args[TraX];
            door.arrivalY = command.args[TraY];
            for (const Placement& p : placements) {
                if (p.event == event.number)
                    door.placedAt.push_back(p);
            }
            doors.push_back(door);
        }
    }
    return doors;
}

// The contents list and the sections both follow the order of `stages`. Each door is resolved
// against the whole vector, so a door may link to a section that appears later on the page.
std::string indexPage(const std::vector<IndexedStage>& stages) {
    std::string html =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Stages</title>\n"
        "<style>body { font-family: sans-serif; background: #1c1c24; color: #ddd; }\n"
        "a { color: #8cf; } img { image-rendering: pixelated; max-width: 100%; height: auto; }\n"
        "</style>\n</head>\n<body>\n<h1>Stages</h1>\n<ul>\n";
    for (const IndexedStage& s : stages)
        html += "<li><a href=\"#stage-" + std::to_string(s.number) + "\">" + stageTitle(s) +
                "</a></li>\n";
    html += "</ul>\n";
    for (const IndexedStage& s : stages)
        html += stageSection(s, stages);
    return html + "</body>\n</html>\n";
}
