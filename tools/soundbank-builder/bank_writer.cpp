// The datafile writer. The layout is Allegro's own: "ALL." and the object
// count, then per object its "NAME" property and the sample object (bits,
// frequency, length in frames, then the frames). Numbers are big-endian
// except the 16-bit frames, which Allegro stores unsigned little-endian.
#include "bank_writer.h"

#include <allegro.h>

#include <cstdio>

#include "sound_synth.h"

namespace {

void writeName(PACKFILE* f, const std::string& name) {
    pack_mputl(DAT_PROPERTY, f);
    pack_mputl(DAT_NAME, f);
    pack_mputl(long(name.size()), f);
    pack_fwrite(name.data(), long(name.size()), f);
}

void writeSample(PACKFILE* f, const std::vector<int16_t>& frames) {
    long size = 2 + 2 + 4 + long(frames.size()) * 2;
    pack_mputl(DAT_SAMPLE, f);
    pack_mputl(size, f);  // stored size; the same again means "not packed on its own"
    pack_mputl(size, f);
    pack_mputw(16, f);    // bits; positive: mono
    pack_mputw(BankSampleRate, f);
    pack_mputl(long(frames.size()), f);
    for (int16_t frame : frames)
        pack_iputw(int(uint16_t(frame) ^ 0x8000u), f);
}

std::string objectName(int number) {
    char name[8];
    std::snprintf(name, sizeof name, "SFX%02d", number);
    return name;
}

}  // namespace

bool writeBank(const std::string& path, const std::vector<Recipe>& recipes,
               const std::vector<std::vector<int16_t>>& sounds) {
    std::string temporary = path + ".tmp";
    packfile_password(QUILL_PACKFILE_PASSWORD);
    PACKFILE* f = pack_fopen(temporary.c_str(), F_WRITE_PACKED);
    packfile_password(nullptr);
    if (!f)
        return false;
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(long(recipes.size()), f);
    for (size_t i = 0; i < recipes.size(); ++i) {
        writeName(f, objectName(recipes[i].number));
        writeSample(f, sounds[i]);
    }
    bool ok = !pack_ferror(f);
    ok = pack_fclose(f) == 0 && ok;
    if (ok)
        ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}
