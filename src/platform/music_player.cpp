// The music player over libxmp and an Allegro audio stream.
//
// The song is rendered by libxmp into unsigned 16-bit stereo. While a song
// plays on a real sound driver, a filler thread polls the Allegro stream and
// renders into each buffer it hands out. The position is our own count of
// frames rendered since the song's start: libxmp can only seek to the start
// of an order, so starting at a position renders from the beginning and
// discards, which is exact.
#include "platform/music_player.h"

#include <allegro.h>
#include <xmp.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/resources.h"

namespace {

const int StreamFrames = 1024;
const int DiscardChunkFrames = 4096;

struct MusicPlayer {
    xmp_context context = nullptr;
    int sampleRate = 0;
    bool loaded = false;
    bool started = false;          // xmp_start_player done for the loaded song
    bool playing = false;
    int32_t position = 0;          // frames rendered since the song's start
    float volume = 1.0f;
    std::string lastError;
    AUDIOSTREAM* stream = nullptr;
    std::thread* filler = nullptr;
    std::atomic<bool> fillerRunning{false};
};

MusicPlayer player;

// Both locks are allocated and never destroyed: if the X server dies, Xlib
// calls exit() from another thread, and destroying a lock with waiters would
// hang the exit. opLock serialises the public calls; renderLock guards the
// libxmp context between the filler thread and the calls.
std::mutex& opLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

std::mutex& renderLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

int xmpVolume(float volume) {
    if (volume < 0.0f)
        volume = 0.0f;
    if (volume > 1.0f)
        volume = 1.0f;
    return int(volume * 100.0f + 0.5f);
}

// Renders frames into buffer and advances the position; renderLock held.
void renderLocked(uint16_t* buffer, int frames) {
    if (!player.playing) {
        for (int i = 0; i < frames * 2; ++i)
            buffer[i] = 0x8000;
        return;
    }
    xmp_play_buffer(player.context, buffer, frames * 4, 0);
    player.position += frames;
}

void fillStream() {
    using namespace std::chrono_literals;
    while (player.fillerRunning.load()) {
        // Every buffer the stream has free is filled before sleeping again.
        for (;;) {
            std::lock_guard<std::mutex> guard(renderLock());
            void* buffer = get_audio_stream_buffer(player.stream);
            if (!buffer)
                break;
            renderLocked(static_cast<uint16_t*>(buffer), StreamFrames);
            free_audio_stream_buffer(player.stream);
        }
        std::this_thread::sleep_for(5ms);
    }
}

// The silent driver hands out a few buffers and then none, so no stream is
// opened without a real sound card.
bool soundOutputPresent() {
    return digi_driver && digi_driver->id != DIGI_NONE;
}

void openOutput() {
    if (!soundOutputPresent())
        return;
    player.stream = play_audio_stream(StreamFrames, 16, TRUE, player.sampleRate, 255, 128);
    if (!player.stream)
        return;
    player.fillerRunning = true;
    player.filler = new std::thread(fillStream);
}

void closeOutput() {
    if (player.filler) {
        player.fillerRunning = false;
        player.filler->join();
        delete player.filler;
        player.filler = nullptr;
    }
    if (player.stream) {
        stop_audio_stream(player.stream);
        player.stream = nullptr;
    }
}

int32_t stopLocked() {
    closeOutput();
    player.playing = false;
    return player.position;
}

void releaseSongLocked() {
    stopLocked();
    if (player.started)
        xmp_end_player(player.context);
    if (player.loaded)
        xmp_release_module(player.context);
    player.started = false;
    player.loaded = false;
    player.position = 0;
}

std::string loadErrorText(int code, const char* name) {
    std::string song = name;
    if (code == -XMP_ERROR_FORMAT)
        return "Song " + song + " is not in a known module format";
    if (code == -XMP_ERROR_LOAD)
        return "Song " + song + " is damaged";
    return "Song " + song + " could not be loaded (error " + std::to_string(-code) + ")";
}

// Restarts the song from its beginning and renders up to position frames
// into nowhere; renderLock held.
void seekLocked(int32_t position) {
    if (player.started)
        xmp_end_player(player.context);
    xmp_start_player(player.context, player.sampleRate, XMP_FORMAT_UNSIGNED);
    xmp_set_player(player.context, XMP_PLAYER_VOLUME, xmpVolume(player.volume));
    player.started = true;
    std::vector<uint8_t> scratch(DiscardChunkFrames * 4);
    int32_t left = position > 0 ? position : 0;
    while (left > 0) {
        int frames = left < DiscardChunkFrames ? int(left) : DiscardChunkFrames;
        xmp_play_buffer(player.context, scratch.data(), frames * 4, 0);
        left -= frames;
    }
    player.position = position > 0 ? position : 0;
}

}  // namespace

bool musicPlayerReady(int sampleRate) {
    std::lock_guard<std::mutex> guard(opLock());
    if (player.context)
        return true;
    player.context = xmp_create_context();
    if (!player.context) {
        player.lastError = "The music player could not be prepared";
        return false;
    }
    player.sampleRate = sampleRate;
    return true;
}

bool musicPlayerLoad(const char* type, const char* name) {
    std::lock_guard<std::mutex> guard(opLock());
    if (!player.context) {
        player.lastError = "The music player is not prepared";
        return false;
    }
    releaseSongLocked();
    const Resource* resource = findResource(type, name);
    if (!resource) {
        player.lastError = std::string("Song resource not found: ") + (name ? name : "");
        return false;
    }
    int code = xmp_load_module_from_memory(player.context, resource->data, long(resource->size));
    if (code != 0) {
        player.lastError = loadErrorText(code, name);
        return false;
    }
    player.loaded = true;
    player.lastError.clear();
    return true;
}

void musicPlayerSetVolume(float volume) {
    std::lock_guard<std::mutex> guard(opLock());
    std::lock_guard<std::mutex> render(renderLock());
    player.volume = volume;
    if (player.started)
        xmp_set_player(player.context, XMP_PLAYER_VOLUME, xmpVolume(volume));
}

float musicPlayerVolume() {
    std::lock_guard<std::mutex> guard(opLock());
    return player.volume;
}

void musicPlayerStart(int32_t position) {
    std::lock_guard<std::mutex> guard(opLock());
    stopLocked();
    if (!player.loaded) {
        if (player.lastError.empty())
            player.lastError = "No song is loaded";
        return;
    }
    {
        std::lock_guard<std::mutex> render(renderLock());
        seekLocked(position);
        player.playing = true;
    }
    openOutput();
}

int32_t musicPlayerStop() {
    std::lock_guard<std::mutex> guard(opLock());
    return stopLocked();
}

void musicPlayerReleaseSong() {
    std::lock_guard<std::mutex> guard(opLock());
    releaseSongLocked();
}

void musicPlayerRelease() {
    std::lock_guard<std::mutex> guard(opLock());
    if (!player.context)
        return;
    releaseSongLocked();
    xmp_free_context(player.context);
    player.context = nullptr;
    player.sampleRate = 0;
}

std::string musicPlayerLastError() {
    std::lock_guard<std::mutex> guard(opLock());
    return player.lastError;
}

bool musicPlayerPlaying() {
    std::lock_guard<std::mutex> guard(opLock());
    return player.playing;
}

void musicPlayerRender(uint16_t* buffer, int frames) {
    std::lock_guard<std::mutex> render(renderLock());
    renderLocked(buffer, frames);
}

int musicPlayerSampleRate() {
    std::lock_guard<std::mutex> guard(opLock());
    return player.sampleRate;
}

int musicPlayerSongLengthMs() {
    std::lock_guard<std::mutex> guard(opLock());
    if (!player.loaded)
        return 0;
    xmp_module_info info;
    xmp_get_module_info(player.context, &info);
    return info.num_sequences > 0 ? info.seq_data[0].duration : 0;
}
