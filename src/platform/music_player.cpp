// The music player over libxmp and an Allegro audio stream.
//
// The song is rendered by libxmp into unsigned 16-bit stereo. While a song
// plays on a real sound driver, a filler thread polls the Allegro stream and
// renders into each buffer it hands out. The position is our own count of
// frames rendered since the song's start, 64 bits wide so that it never
// wraps. Starting at the position where the song stopped continues the
// stopped player, rendering nothing. Starting anywhere else jumps to the
// order (the pattern slot of the song) that holds the position and renders
// only the frames from that order's start: where each order starts is found
// once per song by a pass through it. Positions past the song's end fall
// into its loop.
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
// The pass that finds the orders' starts gives up after this many frames
// (an hour at the usual rate) on a song that never comes round.
const int64_t OrderPassLimit = int64_t(22050) * 3600;

// Where the orders of the loaded song start within its first pass.
struct OrderTable {
    bool ready = false;
    std::vector<int64_t> starts;  // frame of each order's first row; -1 never reached at row 0
    int64_t loopStart = 0;        // frame where the song continues after its end
    int64_t loopEnd = 0;          // frames of the first pass; 0 when the song never came round
};

struct MusicPlayer {
    xmp_context context = nullptr;
    int sampleRate = 0;
    bool loaded = false;
    bool started = false;          // xmp_start_player done for the loaded song
    bool playing = false;
    int64_t position = 0;          // frames rendered since the song's start
    OrderTable orders;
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

int64_t stopLocked() {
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
    player.orders = OrderTable();
}

std::string loadErrorText(int code, const char* name) {
    std::string song = name;
    if (code == -XMP_ERROR_FORMAT)
        return "Song " + song + " is not in a known module format";
    if (code == -XMP_ERROR_LOAD)
        return "Song " + song + " is damaged";
    return "Song " + song + " could not be loaded (error " + std::to_string(-code) + ")";
}

// Starts the loaded song from its beginning; false (with a last error) when
// libxmp refuses.
bool restartLocked() {
    if (player.started)
        xmp_end_player(player.context);
    player.started = false;
    int code = xmp_start_player(player.context, player.sampleRate, XMP_FORMAT_UNSIGNED);
    if (code != 0) {
        player.lastError = "The song could not be started (error " + std::to_string(-code) + ")";
        return false;
    }
    xmp_set_player(player.context, XMP_PLAYER_VOLUME, xmpVolume(player.volume));
    player.started = true;
    return true;
}

// One pass through the song from a fresh start, noting the frame at which
// each order begins at its first row and where the song comes round.
void findOrderStarts() {
    xmp_module_info info;
    xmp_get_module_info(player.context, &info);
    OrderTable& table = player.orders;
    table = OrderTable();
    table.ready = true;
    table.starts.assign(size_t(info.mod->len > 0 ? info.mod->len : 0), -1);
    xmp_frame_info frame;
    int64_t frames = 0;
    while (frames < OrderPassLimit && xmp_play_frame(player.context) == 0) {
        xmp_get_frame_info(player.context, &frame);
        if (frame.loop_count > 0) {
            table.loopEnd = frames;
            if (frame.pos >= 0 && size_t(frame.pos) < table.starts.size() &&
                table.starts[size_t(frame.pos)] >= 0 && frame.row == 0 && frame.frame == 0)
                table.loopStart = table.starts[size_t(frame.pos)];
            else
                table.loopEnd = 0;  // comes round into the middle of an order
            return;
        }
        if (frame.row == 0 && frame.frame == 0 && frame.pos >= 0 &&
            size_t(frame.pos) < table.starts.size() && table.starts[size_t(frame.pos)] < 0)
            table.starts[size_t(frame.pos)] = frames;
        frames += frame.buffer_size / 4;
    }
}

// The order to jump to for a position within the first pass, and the frame
// at which it starts; order -1 (the song's start) when none comes sooner.
int orderAtOrBefore(int64_t position, int64_t& start) {
    int best = -1;
    start = 0;
    const std::vector<int64_t>& starts = player.orders.starts;
    for (size_t k = 0; k < starts.size(); ++k) {
        if (starts[k] > start && starts[k] <= position) {
            best = int(k);
            start = starts[k];
        }
    }
    return best;
}

// Renders frames into nowhere.
void discardLocked(int64_t frames) {
    std::vector<uint8_t> scratch(DiscardChunkFrames * 4);
    while (frames > 0) {
        int chunk = frames < DiscardChunkFrames ? int(frames) : DiscardChunkFrames;
        xmp_play_buffer(player.context, scratch.data(), chunk * 4, 0);
        frames -= chunk;
    }
}

// Makes the player render from position next; renderLock held. False (with
// a last error) when the song cannot be started.
bool seekLocked(int64_t position) {
    if (position < 0)
        position = 0;
    if (player.started && position == player.position)
        return true;  // the stopped player goes on where it stopped
    if (!restartLocked())
        return false;
    player.position = position;
    if (position == 0)
        return true;
    if (!player.orders.ready) {
        findOrderStarts();
        if (!restartLocked())
            return false;
    }
    const OrderTable& table = player.orders;
    int64_t inPass = position;
    if (table.loopEnd > table.loopStart && inPass >= table.loopEnd)
        inPass = table.loopStart + (inPass - table.loopStart) % (table.loopEnd - table.loopStart);
    int64_t orderStart = 0;
    int order = orderAtOrBefore(inPass, orderStart);
    if (order >= 0)
        xmp_set_position(player.context, order);
    discardLocked(inPass - orderStart);
    return true;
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

void musicPlayerStart(int64_t position) {
    std::lock_guard<std::mutex> guard(opLock());
    stopLocked();
    if (!player.loaded) {
        if (player.lastError.empty())
            player.lastError = "No song is loaded";
        return;
    }
    {
        std::lock_guard<std::mutex> render(renderLock());
        if (!seekLocked(position))
            return;
        player.playing = true;
    }
    openOutput();
}

int64_t musicPlayerStop() {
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
