// quill-profile: writes a profile file from its text and prints a profile
// file as text.
//   quill-profile make TEXT -o FILE
//   quill-profile dump FILE
// Exit code 0 on success, 1 for bad text, 2 for a file that cannot be read
// or written (or a wrong command line).
#include <cstdio>
#include <string>
#include <vector>

#include "profile_text.h"
#include "runtime/file_io.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: quill-profile make TEXT -o FILE\n"
                 "       quill-profile dump FILE\n");
    return 2;
}

int make(const std::string& textPath, const std::string& outPath) {
    std::vector<uint8_t> text;
    if (!readWholeFile(textPath, text)) {
        std::fprintf(stderr, "quill-profile: cannot read %s\n", textPath.c_str());
        return 2;
    }
    ProfileRecord record;
    std::string error;
    if (!parseProfileText(std::string(text.begin(), text.end()), record, error)) {
        std::fprintf(stderr, "%s: %s\n", textPath.c_str(), error.c_str());
        return 1;
    }
    if (!writeProfile(record, outPath.c_str())) {
        std::fprintf(stderr, "quill-profile: cannot write %s\n", outPath.c_str());
        return 2;
    }
    return 0;
}

int dump(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        std::fprintf(stderr, "quill-profile: cannot read %s\n", path.c_str());
        return 2;
    }
    ProfileRecord record;
    profileFromBytes(record, bytes.data(), bytes.size());
    std::fputs(profileText(record).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "make" && args[2] == "-o")
        return make(args[1], args[3]);
    if (args.size() == 2 && args[0] == "dump")
        return dump(args[1]);
    return usage();
}
