// song-builder: turns a score (assets/music/*.score) into an extended module.
//   song-builder SCORE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "score.h"
#include "synth.h"
#include "xm_writer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: song-builder SCORE OUTPUT\n");
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "song-builder: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Score score;
    std::string error;
    if (!parseScore(text.str(), score, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::vector<SynthSample> samples;
    for (const InstrumentDef& instrument : score.instruments)
        samples.push_back(synthesize(instrument));
    std::vector<uint8_t> module = writeModule(score, samples);
    // Written beside the target and renamed, so a failed build never leaves a
    // half-written module behind.
    std::string temporary = std::string(argv[2]) + ".tmp";
    std::ofstream out(temporary, std::ios::binary);
    out.write(reinterpret_cast<const char*>(module.data()), std::streamsize(module.size()));
    out.close();
    if (!out || std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "song-builder: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
