// Compiling plain script text into events, the number rule of the script
// language, and the scrambling of stored scripts.
//
// The compiler never reads past the text: a command, argument or event
// number cut off by the end of the text takes only the characters that are
// there, and the cut command ends its event because nothing follows.
#include <algorithm>
#include <cstring>

#include "runtime/log.h"
#include "script/tsc.h"

namespace {

constexpr size_t FieldLength = 4;     // an event number or an argument
constexpr size_t NameLength = 4;      // "<" and three letters
constexpr size_t EventHeaderLength = 7;  // "#", four digits, CR LF
constexpr size_t MaxHexDigits = 9;
constexpr size_t MaxDecimalDigits = 11;

struct Compiler {
    const uint8_t* text;
    size_t length;
    size_t p;
    CompileLog log;
    CompileReport* report;
    bool parseError;
};

// Sum of the characters' values (code minus "0"), the last one weighted 1
// and each earlier one `base` times its follower, over at most maxDigits.
// Unsigned arithmetic wraps the way a 32-bit result should.
int32_t weightedDigits(const char* text, size_t length, uint32_t base, size_t maxDigits) {
    uint32_t value = 0;
    uint32_t weight = 1;
    size_t counted = std::min(length, maxDigits);
    for (size_t i = 0; i < counted; ++i) {
        uint8_t c = static_cast<uint8_t>(text[length - 1 - i]);
        value += (static_cast<uint32_t>(c) - '0') * weight;
        weight *= base;
    }
    return static_cast<int32_t>(value);
}

// parseNumber of the field at `at`, shortened where the text ends.
int32_t parseField(const Compiler& c, size_t at) {
    if (at >= c.length)
        return 0;
    size_t n = std::min(FieldLength, c.length - at);
    return parseNumber(reinterpret_cast<const char*>(c.text + at), n);
}

ScriptCommand compileTextRun(Compiler& c) {
    size_t start = c.p;
    const void* next = std::memchr(c.text + start, '<', c.length - start);
    c.p = next ? static_cast<size_t>(static_cast<const uint8_t*>(next) - c.text) : c.length;
    return {OpText, std::string(c.text + start, c.text + c.p), {}};
}

void noteUnknownCommand(Compiler& c, const std::string& name, size_t at, int32_t eventNumber) {
    c.parseError = true;
    if (c.log == CompileLog::Write)
        logMessagef("ScriptCompile: Unrecognized Command %s", name.c_str());
    if (c.report)
        c.report->unknownCommands.push_back({name, at, eventNumber});
}

// A command at "<": its name, then its arguments four characters each with
// one separator character between them.
ScriptCommand compileCommand(Compiler& c, int32_t eventNumber) {
    size_t at = c.p;
    size_t nameLength = std::min(NameLength, c.length - at);
    std::string name(c.text + at, c.text + at + nameLength);
    c.p = at + nameLength;
    int32_t opcode = findCommand(name.data(), name.size());
    if (opcode == 0) {
        noteUnknownCommand(c, name, at, eventNumber);
        return {OpText, "???", {}};
    }
    ScriptCommand command{opcode, name, {}};
    int count = commandArgCount(opcode);
    for (int i = 0; i < count; ++i) {
        command.args.push_back(parseField(c, c.p));
        c.p += (i + 1 < count) ? FieldLength + 1 : FieldLength;
    }
    c.p = std::min(c.p, c.length);
    return command;
}

// An event at "#": its number, then commands until an ending command or the
// end of the text.
void compileEvent(Compiler& c, std::vector<ScriptEvent>& events) {
    size_t hash = c.p;
    ScriptEvent event{parseField(c, hash + 1), {}};
    std::vector<size_t> offsets;
    c.p = std::min(hash + EventHeaderLength, c.length);
    bool hadError = false;
    while (c.p < c.length) {
        offsets.push_back(c.p);
        ScriptCommand command =
            c.text[c.p] == '<' ? compileCommand(c, event.number) : compileTextRun(c);
        if (command.text == "???")
            hadError = true;
        bool last = endsEvent(command.opcode);
        event.commands.push_back(std::move(command));
        if (last)
            break;
    }
    if (hadError && c.log == CompileLog::Write)
        logMessagef("In event: %d", event.number);
    if (c.report) {
        c.report->eventOffsets.push_back(hash);
        c.report->commandOffsets.push_back(std::move(offsets));
    }
    events.push_back(std::move(event));
}

}  // namespace

int32_t parseNumber(const char* text, size_t length) {
    if (length > 0 && text[0] == 'x')
        return weightedDigits(text + 1, length - 1, 16, MaxHexDigits);
    return weightedDigits(text, length, 10, MaxDecimalDigits);
}

int32_t parseNumber(const char* text) {
    return parseNumber(text, std::strlen(text));
}

bool compileScript(const uint8_t* text, size_t length, std::vector<ScriptEvent>& events,
                   CompileLog log, CompileReport* report) {
    Compiler c{text, length, 0, log, report, false};
    while (c.p < c.length) {
        if (c.text[c.p] == '#')
            compileEvent(c, events);
        else
            ++c.p;
    }
    return c.parseError;
}

uint8_t scriptKey(const uint8_t* data, size_t length) {
    return length == 0 ? 0 : data[length / 2];
}

void unscrambleScript(uint8_t* data, size_t length) {
    uint8_t key = scriptKey(data, length);
    for (size_t i = 0; i < length; ++i) {
        if (i != length / 2)
            data[i] = static_cast<uint8_t>(data[i] - key);
    }
}

uint8_t scrambleScript(uint8_t* data, size_t length) {
    uint8_t key = scriptKey(data, length);
    for (size_t i = 0; i < length; ++i) {
        if (i != length / 2)
            data[i] = static_cast<uint8_t>(data[i] + key);
    }
    return key;
}
