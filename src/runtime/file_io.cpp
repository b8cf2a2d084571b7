// Whole-file reading and the safe replacement of a file.
#include "runtime/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "runtime/log.h"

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

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The bytes reach the disk before the caller renames the file into place, so
// a crash right after the rename cannot leave an empty or partial file.
bool writeTemporary(const std::string& temporary, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}

// How one file's old contents can be put back after a failed save.
struct OldFile {
    bool existed = false;
    std::string link;               // a second name of the old file, or ""
    bool haveBytes = false;
    std::vector<uint8_t> bytes;     // its contents, when no second name could be made
};

// Keeps a way back to the file at path: a hard link beside it (which needs
// no read access), else its contents. False when the file exists and neither
// works: then it could not be put back, and the save must not replace it.
bool keepOldFile(const std::string& path, OldFile& old) {
    old.existed = exists(path);
    if (!old.existed)
        return true;
    std::string link = path + ".old";
    std::remove(link.c_str());
    if (::link(path.c_str(), link.c_str()) == 0) {
        old.link = link;
        return true;
    }
    old.haveBytes = readWholeFile(path, old.bytes);
    return old.haveBytes;
}

// Puts the old file back at path; true when it is back (or there was none).
// Only a file that did not exist before is removed: an old file is never
// given up, and its second name stays when it cannot be renamed back.
bool putBackOldFile(const std::string& path, OldFile& old) {
    if (!old.existed)
        return std::remove(path.c_str()) == 0 || !exists(path);
    if (!old.link.empty()) {
        if (std::rename(old.link.c_str(), path.c_str()) != 0) {
            logMessagef("The old %s could not be put back; it is kept as %s", path.c_str(),
                        old.link.c_str());
            return false;
        }
        old.link.clear();
        return true;
    }
    return old.haveBytes && writeFilesReplacing({FileContents{path, old.bytes}});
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
    // A way back to each old file, should a later rename fail.
    std::vector<OldFile> old(files.size());
    for (size_t i = 0; ok && i < files.size(); ++i)
        ok = keepOldFile(files[i].path, old[i]);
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
        for (size_t i = 0; i < renamed; ++i)
            putBackOldFile(files[i].path, old[i]);
    }
    // A second name is spare once its file is in place, old or new; one that
    // could not be renamed back is all that is left of the old file.
    for (size_t i = 0; i < old.size(); ++i) {
        if (!old[i].link.empty() && (ok || i >= renamed))
            std::remove(old[i].link.c_str());
    }
    return ok;
}
