// Whole-file reading and the safe replacement of a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads the whole file into out (replacing its contents); false when the
// file cannot be opened or read.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out);

// Writes path + ".tmp" and renames it over path only when complete; on
// failure the old file is untouched and the temporary file is removed.
bool writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes);
