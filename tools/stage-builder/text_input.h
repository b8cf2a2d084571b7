// Line reading and error reporting shared by the stage-builder's text formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The lines of a text source with comments ('#' to the end of a line, except
// on map rows, which begin with '|') and surrounding blanks removed; blank
// lines are skipped but counted.
struct SourceLine {
    int number;        // 1-based line number
    std::string text;  // without the comment and surrounding blanks
    std::string raw;   // the whole line, without its line break
};

struct TextSource {
    std::string name;
    std::vector<SourceLine> lines;
};

// Reads a text file; false when it cannot be read.
bool readTextSource(const std::string& path, TextSource& source);

// Prints "name:line: message" and exits with code 1.
[[noreturn]] void sourceError(const TextSource& source, int line, const std::string& message);
// Prints the message and exits with code 1.
[[noreturn]] void toolError(const std::string& message);

// Splits at blanks.
std::vector<std::string> words(const std::string& text);
// A decimal or 0x-hexadecimal integer in [low, high]; false otherwise.
bool parseInteger(const std::string& word, long low, long high, long& value);

// Raw bytes of a name field as escaped text: printable ASCII as is, "\\" for
// a backslash, "\xHH" for anything else; trailing zero bytes are left out.
std::string escapeField(const uint8_t* bytes, size_t size);
// The reverse; false when the text is malformed or longer than size bytes.
bool unescapeField(const std::string& text, uint8_t* bytes, size_t size);

// Writes bytes to a file; exits with an error when it cannot.
void writeOutput(const std::string& path, const std::vector<uint8_t>& bytes);
// Reads a binary file; exits with an error when it cannot.
std::vector<uint8_t> readInput(const std::string& path);
