// table-builder: builds data/npc.tbl from its text form, dumps a table back
// to text, and checks that a committed table matches its text.
//
//   table-builder build <table.txt> <npc.tbl>
//   table-builder dump <npc.tbl> <table.txt>
//   table-builder check <table.txt> <npc.tbl>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "entity/entity_table.h"
#include "runtime/file_io.h"
#include "table_text.h"

namespace {

// Reads in binary mode so CR bytes survive; check compares both the text and the table byte for
// byte.
bool readWhole(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream out;
    out << in.rdbuf();
    content = out.str();
    return true;
}

// Writes through a temporary file flushed to the disk and renamed over `path`.
bool writeWhole(const std::string& path, const std::string& content) {
    // The string's characters are passed on as raw bytes.
    return writeFileReplacing(path, std::vector<uint8_t>(content.begin(), content.end()));
}

// Parse errors print as "path:line: message" because parseTableText prefixes the line number.
bool loadText(const std::string& path, EntityTable& table) {
    std::string text, error;
    if (!readWhole(path, text)) {
        std::fprintf(stderr, "table-builder: can't read %s\n", path.c_str());
        return false;
    }
    if (!parseTableText(text, table, error)) {
        std::fprintf(stderr, "table-builder: %s:%s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// The table's file bytes.
std::string binaryOf(const EntityTable& table) {
    // open_memstream gives a growing memory buffer. buffer and size are valid only after fclose,
    // and the buffer is then released with free.
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* memory = open_memstream(&buffer, &size);
    writeEntityTable(memory, table);
    std::fclose(memory);
    std::string bytes(buffer, size);
    std::free(buffer);
    return bytes;
}

bool loadBinary(const std::string& path, EntityTable& table, std::string& bytes) {
    // The size is checked before parsing, so a short or long file is rejected with the same
    // message.
    if (!readWhole(path, bytes) || bytes.size() != size_t(EntityTableFileSize)) {
        std::fprintf(stderr, "table-builder: %s is not a table of %ld bytes\n", path.c_str(),
                     EntityTableFileSize);
        return false;
    }
    // fmemopen reads the string's own storage in place. bytes outlives the stream because it is
    // closed before returning.
    std::FILE* memory = fmemopen(&bytes[0], bytes.size(), "rb");
    bool ok = memory != nullptr && readEntityTable(memory, table);
    if (memory != nullptr)
        std::fclose(memory);
    // False also when fmemopen or readEntityTable fails; no message is printed for those cases.
    return ok;
}

int build(const std::string& textPath, const std::string& tablePath) {
    EntityTable table;
    if (!loadText(textPath, table))
        return 1;
    if (!writeWhole(tablePath, binaryOf(table))) {
        std::fprintf(stderr, "table-builder: can't write %s\n", tablePath.c_str());
        return 1;
    }
    return 0;
}

int dump(const std::string& tablePath, const std::string& textPath) {
    EntityTable table;
    std::string bytes;
    if (!loadBinary(tablePath, table, bytes))
        return 1;
    if (!writeWhole(textPath, formatTableText(table))) {
        std::fprintf(stderr, "table-builder: can't write %s\n", textPath.c_str());
        return 1;
    }
    return 0;
}

// The text builds exactly the committed bytes, and those bytes dump back to
// exactly the text.
int check(const std::string& textPath, const std::string& tablePath) {
    EntityTable fromText, fromBinary;
    std::string text, bytes;
    // The text file is read twice: once parsed, once kept raw for the round-trip comparison.
    if (!loadText(textPath, fromText) || !readWhole(textPath, text) ||
        !loadBinary(tablePath, fromBinary, bytes))
        return 1;
    // The first direction: bytes built from the text must equal the committed table exactly.
    if (binaryOf(fromText) != bytes) {
        std::fprintf(stderr, "table-builder: %s does not build %s\n", textPath.c_str(),
                     tablePath.c_str());
        return 1;
    }
    // The second direction: formatting the committed table must equal the text file exactly. A
    // change to spacing or comments alone therefore fails check even when every value matches.
    if (formatTableText(fromBinary) != text) {
        std::fprintf(stderr, "table-builder: %s does not dump back to %s\n", tablePath.c_str(),
                     textPath.c_str());
        return 1;
    }
    std::printf("%s matches %s\n", tablePath.c_str(), textPath.c_str());
    return 0;
}

}  // namespace

// Exit status is 0 on success, 1 on a failed command, and 2 for usage. Any argument count but
// four, or an unknown command, prints the usage.
int main(int argc, char** argv) {
    if (argc == 4) {
        const std::string command = argv[1];
        if (command == "build")
            return build(argv[2], argv[3]);
        if (command == "dump")
            return dump(argv[2], argv[3]);
        if (command == "check")
            return check(argv[2], argv[3]);
    }
    std::fprintf(stderr,
                 "usage: table-builder build <table.txt> <npc.tbl>\n"
                 "       table-builder dump <npc.tbl> <table.txt>\n"
                 "       table-builder check <table.txt> <npc.tbl>\n");
    return 2;
}
