// quill-tsc: decodes, encodes, checks and dumps the game's event scripts,
// which are stored scrambled. See docs/scripts.md.
#include "quill_tsc.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const Usage =
    "usage: quill-tsc decode FILE.tsc\n"
    "       quill-tsc encode FILE.txt -o FILE.tsc\n"
    "       quill-tsc check [--plain|--scrambled] [--table dsmap.bin] FILE...\n"
    "       quill-tsc dump [--plain|--scrambled] FILE\n";

int usageError() {
    std::fputs(Usage, stderr);
    return 2;
}

int runDecode(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes))
        return 1;
    unscrambleScript(bytes.data(), bytes.size());
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The line (counted from 1) of the first line feed without a carriage return
// before it, or 0 when every line ends in CR LF.
size_t firstBareLineFeed(const std::vector<uint8_t>& bytes) {
    size_t line = 1;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n')
            continue;
        if (i == 0 || bytes[i - 1] != '\r')
            return line;
        ++line;
    }
    return 0;
}

// The middle byte of the plain text becomes the key and is stored as it is,
// so decoding gives the text back unchanged; a NUL there cannot scramble.
// The game reads a line break as CR LF and would eat the character after a
// bare LF, so a text with one is refused.
int runEncode(const std::string& input, const std::string& output) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(input, bytes))
        return 1;
    if (size_t line = firstBareLineFeed(bytes)) {
        std::fprintf(stderr,
                     "%s: line %zu ends in LF without CR; the game's scripts need CR LF line ends\n",
                     input.c_str(), line);
        return 1;
    }
    if (!bytes.empty() && scriptKey(bytes.data(), bytes.size()) == 0) {
        std::fprintf(stderr,
                     "%s: the byte at the middle position %zu is NUL, which cannot serve as "
                     "the key; change the text so that another byte falls there\n",
                     input.c_str(), bytes.size() / 2);
        return 1;
    }
    scrambleScript(bytes.data(), bytes.size());
    return writeFileBytes(output, bytes) ? 0 : 1;
}

// Splits off a leading --plain or --scrambled option.
ScriptForm takeForm(std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "--plain") {
        args.erase(args.begin());
        return ScriptForm::Plain;
    }
    if (!args.empty() && args[0] == "--scrambled") {
        args.erase(args.begin());
        return ScriptForm::Scrambled;
    }
    return ScriptForm::ByName;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usageError();
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "decode" && args.size() == 1)
        return runDecode(args[0]);
    if (command == "encode" && args.size() == 3 && args[1] == "-o")
        return runEncode(args[0], args[2]);
    if (command == "check" || command == "dump") {
        ScriptForm form = takeForm(args);
        std::string table;
        if (command == "check" && args.size() >= 2 && args[0] == "--table") {
            table = args[1];
            args.erase(args.begin(), args.begin() + 2);
        }
        if (command == "check" && !args.empty())
            return runCheck(args, form, table);
        if (command == "dump" && args.size() == 1)
            return runDump(args[0], form);
    }
    return usageError();
}
