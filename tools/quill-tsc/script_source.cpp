// Reading and writing script files for the tool, and naming places in them.
#include <cstdio>

#include "quill_tsc.h"

#include "runtime/file_io.h"

namespace {

// True when the last four characters are ".tsc" in any letter case, so "MAP.TSC" counts; paths
// shorter than four characters never match.
bool hasTscExtension(const std::string& path) {
    if (path.size() < 4)
        return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".tsc";
}

}  // namespace

bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    if (readWholeFile(path, bytes))
        return true;
    std::fprintf(stderr, "%s: cannot read\n", path.c_str());
    return false;
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (writeFileReplacing(path, bytes))
        return true;
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    return false;
}

// Fills source.plain with the file's bytes, unscrambles them in place when the form is Scrambled
// or is ByName with a .tsc path, then compiles them into source.events with logging off and
// findings kept in source.report. It returns false only when the file cannot be read.
bool loadSource(const std::string& path, ScriptForm form, ScriptSource& source) {
    source.path = path;
    if (!readFileBytes(path, source.plain))
        return false;
    bool scrambled = form == ScriptForm::Scrambled ||
                     (form == ScriptForm::ByName && hasTscExtension(path));
    if (scrambled)
        unscrambleScript(source.plain.data(), source.plain.size());
    compileScript(source.plain.data(), source.plain.size(), source.events, CompileLog::Silent,
                  &source.report);
    return true;
}

// Turns a byte offset in the unscrambled text into path:line:column, both counted from 1. For
// "ab\ncdef" and offset 5, the newline at 2 sets the line start to 3, which gives path:2:3.
std::string placeOf(const ScriptSource& source, size_t offset) {
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset && i < source.plain.size(); ++i) {
        if (source.plain[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return source.path + ":" + std::to_string(line) + ":" + std::to_string(offset - lineStart + 1);
}

// Same as placeOf with the column cut off after the last colon, e.g. path:2.
std::string lineOf(const ScriptSource& source, size_t offset) {
    std::string place = placeOf(source, offset);
    return place.substr(0, place.find_last_of(':'));
}

std::string escapeText(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            // Printable ASCII passes through, and any other byte becomes \xHH in upper-case hex,
            // which fits the five-byte buffer with its terminator.
            if (c >= 0x20 && c < 0x7F) {
                out += static_cast<char>(c);
            } else {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            }
        }
    }
    return out;
}
