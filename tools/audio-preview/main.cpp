// audio-preview: renders sound for people to check by ear and by eye.
//   audio-preview song NAME SECONDS OUT.wav OUT.png
//       the embedded song NAME through the music player, with its levels
//   audio-preview bank DATAFILE OUTDIR
//       every sample of a password-protected sound bank as OUTDIR/sfxNN.wav,
//       one picture OUTDIR/bank.png of all of them, and their levels
// Pictures show the waveform (top) and a spectrogram from 50 Hz to 10 kHz on
// a logarithmic axis (bottom).
#include <allegro.h>
#include <loadpng.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/music_player.h"

namespace {

struct Clip {
    std::vector<float> left, right;  // -1..1
    int rate = 22050;
};

// Writes the low bytes of v, least significant first, as WAV requires.
void putLE(FILE* f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        std::fputc(int((v >> (8 * i)) & 0xFF), f);
}

// Writes a 44-byte header for 16-bit stereo PCM at clip.rate, followed by the interleaved frames.
// Each frame takes 4 bytes, so the byte rate is rate x 4, the block align is 4 and the RIFF size
// is 36 plus the data length. Returns false if the file cannot be opened or closing fails.
bool writeWav(const std::string& path, const Clip& clip) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    uint32_t frames = uint32_t(clip.left.size());
    std::fwrite("RIFF", 1, 4, f);
    putLE(f, 36 + frames * 4, 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    putLE(f, 16, 4);
    putLE(f, 1, 2);
    putLE(f, 2, 2);
    putLE(f, uint32_t(clip.rate), 4);
    putLE(f, uint32_t(clip.rate) * 4, 4);
    putLE(f, 4, 2);
    putLE(f, 16, 2);
    std::fwrite("data", 1, 4, f);
    putLE(f, frames * 4, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        // Scaling by 32767 maps 1.0 to 32767 and -1.0 to -32767. The cast to int16_t and then
        // uint32_t keeps the two's-complement low bytes that putLE writes.
        putLE(f, uint32_t(int16_t(std::lround(clip.left[i] * 32767))), 2);
        putLE(f, uint32_t(int16_t(std::lround(clip.right[i] * 32767))), 2);
    }
    return std::fclose(f) == 0;
}

// Peak is the largest absolute sample in either channel, and rms is taken over the samples of both
// channels together. The 1e-9 floor keeps log10 finite, so silence reads -180 dBFS, and max(1,
// ...) avoids dividing by zero on an empty clip. A peak of 0.5 reads -6.0 dBFS.
void printLevels(const char* label, const Clip& clip) {
    double peak = 0, sum = 0;
    for (size_t i = 0; i < clip.left.size(); ++i) {
        peak = std::max({peak, double(std::fabs(clip.left[i])), double(std::fabs(clip.right[i]))});
        sum += clip.left[i] * clip.left[i] + clip.right[i] * clip.right[i];
    }
    double rms = std::sqrt(sum / std::max<size_t>(1, clip.left.size() * 2));
    std::printf("%s: %.3f s, peak %.1f dBFS, rms %.1f dBFS\n", label,
                double(clip.left.size()) / clip.rate, 20 * std::log10(std::max(peak, 1e-9)),
                20 * std::log10(std::max(rms, 1e-9)));
}

// Draws the clip's waveform and spectrogram into the w x h box at (x, y).
void drawClip(BITMAP* bmp, const Clip& clip, int x, int y, int w, int h) {
    rectfill(bmp, x, y, x + w - 1, y + h - 1, makecol(16, 16, 24));
    int half = h / 2;
    size_t n = clip.left.size();
    for (int px = 0; px < w && n > 0; ++px) {
        // Each column covers samples [a, b), at least one of them: 44100 samples over 1600 columns
        // gives 27 or 28 per column. lo and hi start at 0, so every bar reaches the centre line.
        size_t a = n * size_t(px) / size_t(w), b = std::max(a + 1, n * size_t(px + 1) / size_t(w));
        float lo = 0, hi = 0;
        for (size_t i = a; i < b && i < n; ++i) {
            float v = 0.5f * (clip.left[i] + clip.right[i]);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // The waveform is the mono mix, drawn around the middle of the top half. A full-scale
        // value of 1 reaches half/2 pixels from that centre, which is the top edge of the box.
        int mid = y + half / 2;
        vline(bmp, x + px, mid - int(hi * half / 2), mid - int(lo * half / 2), makecol(120, 200, 255));
    }
    // Spectrogram on a logarithmic axis from 50 Hz (bottom) to 10 kHz (top).
    const int window = 1024;
    // Clips no longer than the window get no spectrogram. Otherwise the window starts are spread
    // evenly across the columns, from 0 to n - window.
    for (int px = 0; px < w && n > size_t(window); ++px) {
        size_t start = (n - window) * size_t(px) / size_t(w);
        for (int py = 0; py < half; ++py) {
            // Row py maps to 50 x 200^t, where t falls from 1 at the top row to 0 at the bottom,
            // so the top row is 10 kHz and the bottom row 50 Hz. Each row's frequency is measured
            // directly with a Hann-windowed single-bin DFT rather than an FFT.
            double f = 50.0 * std::pow(200.0, double(half - 1 - py) / (half - 1));
            double re = 0, im = 0, step = 2 * M_PI * f / clip.rate;
            for (int i = 0; i < window; ++i) {
                double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / window);
                double v = 0.5 * (clip.left[start + i] + clip.right[start + i]) * hann;
                re += v * std::cos(step * i);
                im -= v * std::sin(step * i);
            }
            // Dividing by window/4 makes a full-scale sine read about 0 dB: the Hann window
            // averages one half, and a real sine puts half its amplitude at the positive
            // frequency. The range -80 dB to 0 dB then maps to colour levels 0..255.
            double db = 20 * std::log10(std::sqrt(re * re + im * im) / (window / 4) + 1e-9);
            int level = std::clamp(int((db + 80) * 255 / 80), 0, 255);
            putpixel(bmp, x + px, y + half + py, makecol(level, level * level / 255, 40 + level / 3));
        }
    }
}

// Renders from the start of the song in blocks of 1024 frames, so the clip length rounds up to a
// whole block. For example, 1 s at 22050 Hz takes 22 blocks, or 22528 frames. The player runs at
// 22050 Hz to match Clip's default rate.
int previewSong(const char* name, double seconds, const char* wavPath, const char* pngPath) {
    musicPlayerReady(22050);
    if (!musicPlayerLoad("PTCOP", name)) {
        std::fprintf(stderr, "%s\n", musicPlayerLastError().c_str());
        return 1;
    }
    std::printf("%s: one pass lasts %.2f s\n", name, musicPlayerSongLengthMs() / 1000.0);
    musicPlayerStart(0);
    Clip clip;
    std::vector<uint16_t> buffer(2048);
    int total = int(seconds * clip.rate);
    for (int done = 0; done < total; done += 1024) {
        musicPlayerRender(buffer.data(), 1024);
        for (int i = 0; i < 1024; ++i) {
            // Samples are read as interleaved unsigned 16-bit values centred on 32768; subtracting
            // and dividing maps them to -1..1.
            clip.left.push_back((int(buffer[2 * i]) - 32768) / 32768.0f);
            clip.right.push_back((int(buffer[2 * i + 1]) - 32768) / 32768.0f);
        }
    }
    printLevels(name, clip);
    writeWav(wavPath, clip);
    BITMAP* bmp = create_bitmap(1600, 400);
    drawClip(bmp, clip, 0, 0, 1600, 400);
    save_png(pngPath, bmp, nullptr);
    destroy_bitmap(bmp);
    return 0;
}

// Reads the sample as unsigned data, 8-bit centred on 128 or 16-bit centred on 32768, interleaved
// when stereo, with len counting frames. A mono sample goes to both channels through v[channels -
// 1], and the rate is the sample's own frequency.
Clip sampleClip(const SAMPLE* sample) {
    Clip clip;
    clip.rate = sample->freq;
    int channels = sample->stereo ? 2 : 1;
    for (unsigned long i = 0; i < sample->len; ++i) {
        float v[2];
        for (int c = 0; c < channels; ++c) {
            unsigned long at = i * unsigned(channels) + unsigned(c);
            v[c] = sample->bits == 8 ? (static_cast<const uint8_t*>(sample->data)[at] - 128) / 128.0f
                                     : (static_cast<const uint16_t*>(sample->data)[at] - 32768) / 32768.0f;
        }
        clip.left.push_back(v[0]);
        clip.right.push_back(v[channels - 1]);
    }
    return clip;
}

int previewBank(const char* path, const std::string& outDir) {
    // The password is set only for this load and cleared straight after, so later packfile reads
    // use none.
    packfile_password(QUILL_PACKFILE_PASSWORD);
    DATAFILE* data = load_datafile(path);
    packfile_password(nullptr);
    if (!data) {
        std::fprintf(stderr, "cannot load %s\n", path);
        return 1;
    }
    const int cellW = 200, cellH = 120, columns = 8;
    int count = 0;
    // Counts the entries before DAT_END to size the picture, rounding up to whole rows of eight:
    // 17 entries make 3 rows, or 1600 x 360 pixels.
    while (data[count].type != DAT_END)
        ++count;
    BITMAP* sheet = create_bitmap(columns * cellW, (count + columns - 1) / columns * cellH);
    clear_to_color(sheet, makecol(0, 0, 0));
    for (int i = 0; i < count; ++i) {
        // An entry that is not a sample leaves its cell empty but keeps its index, so sfxNN always
        // matches the entry's position in the datafile.
        if (data[i].type != DAT_SAMPLE)
            continue;
        Clip clip = sampleClip(static_cast<const SAMPLE*>(data[i].dat));
        char label[16];
        std::snprintf(label, sizeof label, "sfx%02d", i);
        printLevels(label, clip);
        writeWav(outDir + "/" + label + ".wav", clip);
        // Cell i sits at column i % 8 and row i / 8. The clip is drawn inside a 2-pixel margin,
        // below a 12-pixel label strip, so entry 9 is drawn at (202, 132).
        int x = (i % columns) * cellW, y = (i / columns) * cellH;
        drawClip(sheet, clip, x + 2, y + 12, cellW - 4, cellH - 14);
        textout_ex(sheet, font, label, x + 2, y + 2, makecol(255, 255, 255), -1);
    }
    save_png((outDir + "/bank.png").c_str(), sheet, nullptr);
    destroy_bitmap(sheet);
    unload_datafile(data);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // SYSTEM_NONE starts Allegro without display or input drivers. Colour depth and PNG support
    // are set before any bitmap is made.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    set_color_depth(24);
    register_png_file_type();
    // Dispatches on the mode word together with the exact argument count; anything else prints
    // usage and exits with 1.
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "song" && argc == 6)
        return previewSong(argv[2], std::atof(argv[3]), argv[4], argv[5]);
    if (mode == "bank" && argc == 4)
        return previewBank(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: audio-preview song NAME SECONDS OUT.wav OUT.png\n"
                 "       audio-preview bank DATAFILE OUTDIR\n");
    return 1;
}
END_OF_MAIN()
