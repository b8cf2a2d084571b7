// Whole-file reading and the safe replacement of a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads the whole file into out (replacing its contents); false when the
// file cannot be opened or read.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out);

// Writes path + ".tmp" and renames it over path only when complete; on
// failure the old file is untouched and the temporary file is removed. A
// file without write permission is not replaced.
bool writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes);

// Tests only: called with each temporary file once it is complete, before
// any rename; returning false abandons the replacement as a failed write
// does. Null (the default) calls nothing.
using ReplaceInterruption = bool (*)(const std::string& temporary);
void setReplaceInterruption(ReplaceInterruption hook);

struct FileContents {
    std::string path;
    std::vector<uint8_t> bytes;
};
// Replaces several files together: every temporary file is written first,
// then each is renamed over its file. When any of them cannot be written (or
// a file is read-only) no file changes; a rename that still fails puts the
// files already replaced back as they were.
bool writeFilesReplacing(const std::vector<FileContents>& files);
