// Sound effects: loading the sample datafile and playing samples by number.
#include "input_audio/sound.h"

#include <allegro.h>

#include "runtime/log.h"
#include "runtime/trace_hooks.h"

namespace {

const char SoundDataPath[] = "SFX/soundData3.dat";

struct SoundTable {
    DATAFILE* datafile = nullptr;           // kept loaded for the whole run
    const SAMPLE* samples[SoundCount] = {};  // point into the datafile
    SamplePlayer player = play_sample;
};

SoundTable sounds;

int countObjects(const DATAFILE* datafile) {
    int count = 0;
    while (datafile[count].type != DAT_END)
        ++count;
    return count;
}

}  // namespace

void loadSoundEffects() {
    packfile_password(QUILL_PACKFILE_PASSWORD);
    DATAFILE* datafile = load_datafile(SoundDataPath);
    // Cleared before any other file is read, the fatal error's log included.
    packfile_password(nullptr);
    if (!datafile)
        fatalError("Failed to load sound effects");
    if (sounds.datafile)
        unload_datafile(sounds.datafile);
    sounds.datafile = datafile;
    int count = countObjects(datafile);
    for (int i = 0; i < SoundCount; ++i) {
        bool isSample = i < count && datafile[i].type == DAT_SAMPLE;
        sounds.samples[i] = isSample ? static_cast<const SAMPLE*>(datafile[i].dat) : nullptr;
    }
}

void playSound(int32_t n) {
    if (n < 0 || n >= SoundCount)
        return;
    traceSoundPlayed(n);
    const SAMPLE* sample = soundSample(n);
    if (sample)
        sounds.player(sample, 255, 127, 1000, 0);
}

const SAMPLE* soundSample(int32_t n) {
    if (n < 0 || n >= SoundCount)
        return nullptr;
    return sounds.samples[n];
}

void setSamplePlayer(SamplePlayer player) {
    sounds.player = player ? player : play_sample;
}
