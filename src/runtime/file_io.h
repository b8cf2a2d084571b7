// Whole-file reading and the safe replacement of a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads the whole file into out (replacing its contents); false when the
// file cannot be opened or read.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out);

// Writes path + ".tmp", flushes it to the disk and renames it over path only
// when complete; on failure the old file is untouched and the temporary file
// is removed. A file without write permission is not replaced.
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
// Replaces several files together: every temporary file is written and
// flushed to the disk first, then each is renamed over its file. When any of
// them cannot be written (or a file is read-only) no file changes; a rename
// that still fails puts the files already replaced back as they were. The way
// back is a second name of each old file (path + ".old" while the save runs),
// so an old file that cannot be read is never lost; an old file that can be
// neither linked nor read is not replaced at all.
bool writeFilesReplacing(const std::vector<FileContents>& files);
