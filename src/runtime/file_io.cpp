// Whole-file reading and the safe replacement of a file.
#include "runtime/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    out.clear();
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        out.insert(out.end(), chunk, chunk + n);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

namespace {

// True when path exists and nobody may write to it; checked from the mode
// bits, so that a read-only file stays unchanged whoever runs the program.
bool isReadOnlyFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

ReplaceInterruption interruption = nullptr;

// Writes the bytes and waits until they are on the disk, so that the rename
// that follows can never leave a file that is shorter than it should be.
bool writeTemporary(const std::string& temporary, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = ok && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    ok = (std::fclose(file) == 0) && ok;
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}

}  // namespace

void setReplaceInterruption(ReplaceInterruption hook) {
    interruption = hook;
}

bool writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
    return writeFilesReplacing({FileContents{path, bytes}});
}

bool writeFilesReplacing(const std::vector<FileContents>& files) {
    std::vector<std::string> temporaries;
    bool ok = true;
    for (const FileContents& f : files) {
        std::string temporary = f.path + ".tmp";
        if (isReadOnlyFile(f.path) || !writeTemporary(temporary, f.bytes)) {
            ok = false;
            break;
        }
        temporaries.push_back(temporary);
    }
    for (size_t i = 0; ok && interruption != nullptr && i < temporaries.size(); ++i)
        ok = interruption(temporaries[i]);
    // The old contents, to put back should a later rename fail.
    std::vector<std::vector<uint8_t>> previous(files.size());
    std::vector<bool> existed(files.size(), false);
    for (size_t i = 0; ok && i < files.size(); ++i)
        existed[i] = readWholeFile(files[i].path, previous[i]);
    size_t renamed = 0;
    for (; ok && renamed < files.size(); ++renamed) {
        if (std::rename(temporaries[renamed].c_str(), files[renamed].path.c_str()) != 0)
            ok = false;
        if (!ok)
            break;
    }
    if (!ok) {
        for (size_t i = renamed; i < temporaries.size(); ++i)
            std::remove(temporaries[i].c_str());
        for (size_t i = 0; i < renamed && i < files.size(); ++i) {
            if (existed[i])
                writeFilesReplacing({FileContents{files[i].path, previous[i]}});
            else
                std::remove(files[i].path.c_str());
        }
    }
    return ok;
}
