// Music over the platform's music player.
#include "input_audio/music.h"

#include <mutex>

#include "platform/music_player.h"

namespace {

const char SongResourceType[] = "PTCOP";
const int MusicSampleRate = 22050;

struct MusicState {
    int32_t songNumber = 0;     // the song playSong loads
    int64_t pausePosition = 0;  // frames, returned by the last pause
    bool paused = false;        // a pause is waiting for its resume
};

MusicState music;

const char songNames[SongCount][8] = {"VANILLA", "NINE", "STEEL", "MIMI"};

// Pause and resume run on Allegro's display-switch thread, the rest on the
// world thread: each operation runs whole under this lock. Allocated and
// never destroyed so that an exit from another thread cannot hang on it.
std::mutex& musicLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

}  // namespace

const char* songName(int32_t n) {
    if (n < 0 || n >= SongCount)
        return nullptr;
    return songNames[n];
}

float musicVolumeFor(int32_t configured) {
    // Compared unsigned, so negative values are above 100 too.
    uint32_t clamped = uint32_t(configured) > 100u ? 100u : uint32_t(configured);
    return float(double(clamped) / 100.0);
}

void initMusic(int32_t volume) {
    std::lock_guard<std::mutex> guard(musicLock());
    musicPlayerReady(MusicSampleRate);
    musicPlayerLoad(SongResourceType, songNames[SongMimi]);
    musicPlayerSetVolume(musicVolumeFor(volume));
}

void setSong(int32_t n) {
    std::lock_guard<std::mutex> guard(musicLock());
    if (n > 3)
        music.songNumber = 0;
    else if (n < 0)
        music.songNumber = 2;
    else
        music.songNumber = n;
}

int32_t songNumber() {
    std::lock_guard<std::mutex> guard(musicLock());
    return music.songNumber;
}

void playSong() {
    std::lock_guard<std::mutex> guard(musicLock());
    musicPlayerStop();
    musicPlayerReleaseSong();
    if (musicPlayerLoad(SongResourceType, songNames[music.songNumber]))
        musicPlayerStart(0);
    music.paused = false;
}

void pauseMusic() {
    std::lock_guard<std::mutex> guard(musicLock());
    if (music.paused)
        return;
    music.pausePosition = musicPlayerStop();
    music.paused = true;
}

// Only a paused song is resumed: the window gaining the focus for the first
// time, or a song started while it was in the background, must not send the
// music back to an old position.
void resumeMusic() {
    std::lock_guard<std::mutex> guard(musicLock());
    if (!music.paused)
        return;
    musicPlayerStart(music.pausePosition);
    music.paused = false;
}

void shutdownMusic() {
    std::lock_guard<std::mutex> guard(musicLock());
    musicPlayerStop();
    musicPlayerReleaseSong();
    musicPlayerRelease();
    music = MusicState();
}
