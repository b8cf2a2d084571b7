// Line reading, numbers, escaped names and file access for the stage-builder.
#include "text_input.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/file_io.h"
#include "stage/stage_files.h"

// Lines are numbered from 1, counting blank and comment-only lines, so error messages point at the
// real line. A trailing CR is dropped so CRLF files read the same as LF files.
bool readTextSource(const std::string& path, TextSource& source) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    source.name = path;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Map rows are taken whole: '#' is a tile character there.
        size_t start = line.find_first_not_of(" \t");
        bool row = start != std::string::npos && line[start] == '|';
        // Map rows keep any '#'. Other lines are cut at the first '#'.
        std::string text = row ? line : line.substr(0, line.find('#'));
        size_t first = text.find_first_not_of(" \t");
        // A line that is empty after cutting is skipped, but its number has already been counted.
        if (first == std::string::npos)
            continue;
        size_t last = text.find_last_not_of(" \t");
        // raw keeps the whole line, comment included, so that key lines can read '#' as their
        // character.
        source.lines.push_back({number, text.substr(first, last - first + 1), line});
    }
    return true;
}

void sourceError(const TextSource& source, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", source.name.c_str(), line, message.c_str());
    std::exit(1);
}

void toolError(const std::string& message) {
    std::fprintf(stderr, "stage-builder: %s\n", message.c_str());
    std::exit(1);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string word;
    while (in >> word)
        out.push_back(word);
    return out;
}

bool parseInteger(const std::string& word, long low, long high, long& value) {
    if (word.empty())
        return false;
    // Leading zeros are decimal ("010" is ten, "08" eight); only 0x is hex.
    size_t digits = (word[0] == '-' || word[0] == '+') ? 1 : 0;
    bool hex = word.compare(digits, 2, "0x") == 0 || word.compare(digits, 2, "0X") == 0;
    char* end = nullptr;
    errno = 0;
    // Base 10 is forced when there is no 0x prefix, so "010" is ten. In base 16, strtol accepts
    // the 0x prefix itself.
    value = std::strtol(word.c_str(), &end, hex ? 16 : 10);
    // end must reach the terminating '\0', so trailing characters fail. errno catches values
    // beyond the range of long.
    return end != word.c_str() && *end == '\0' && errno == 0 && value >= low && value <= high;
}

std::string escapeField(const uint8_t* bytes, size_t size) {
    // Trailing zero bytes are dropped; unescapeField restores them by zero-filling. An all-zero
    // field becomes the empty string.
    while (size > 0 && bytes[size - 1] == 0)
        --size;
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        uint8_t c = bytes[i];
        // A space at either edge is escaped because readTextSource and applyField strip blanks
        // there. Example: "A " becomes "A\x20".
        bool blankAtEdge = c == ' ' && (i == 0 || i + 1 == size);
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F && c != '#' && !blankAtEdge) {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

bool unescapeField(const std::string& text, uint8_t* bytes, size_t size) {
    // Zero-filling first leaves trailing zeros after a shorter name, matching what escapeField
    // dropped.
    std::fill(bytes, bytes + size, 0);
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t c = uint8_t(text[i]);
        if (c == '\\') {
            if (i + 1 < text.size() && text[i + 1] == '\\') {
                ++i;
            } else if (i + 3 < text.size() && text[i + 1] == 'x') {
                long value;
                if (!parseInteger("0x" + text.substr(i + 2, 2), 0, 255, value))
                    return false;
                c = uint8_t(value);
                i += 3;
            } else {
                return false;
            }
        }
        // Returns false on the first byte that would not fit, so text longer than size is
        // rejected.
        if (n == size)
            return false;
        bytes[n++] = c;
    }
    return true;
}

void writeOutput(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!writeFileReplacing(path, bytes))
        toolError("cannot write " + path);
}

std::vector<uint8_t> readInput(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes))
        toolError("cannot read " + path);
    return bytes;
}
