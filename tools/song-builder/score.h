// The song builder's score: a readable text that names instruments, channels
// and patterns of notes and the order the patterns play in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

const int MaxRows = 256;        // rows in one pattern
const int MaxChannels = 32;
const int MaxInstruments = 64;
const int MaxPatterns = 256;
const int MaxOrders = 256;

// Envelope point: time in ticks, level 0-64.
struct EnvelopePoint {
    int tick;
    int level;
};

struct InstrumentDef {
    std::string name;
    std::string synth;                 // flute, pad, harp, bass, bell, kick, snare, shaker
    int volume = 64;                   // sample volume 0-64
    std::vector<EnvelopePoint> envelope;  // empty: the synth's natural decay only
    int sustainPoint = -1;             // envelope point held until key-off, -1 none
    int fadeout = 0;                   // volume lost per tick after key-off, 0-4095
    int vibratoDepth = 0;              // automatic vibrato, 0-15
    int vibratoRate = 0;               // 0-63
    int vibratoSweep = 0;              // ticks to reach full depth, 0-255
};

struct ChannelDef {
    std::string name;
    int instrument = 0;  // index into Score::instruments
    int volume = -1;     // volume given to every note, 0-64; -1 the sample's own
    int pan = -1;        // 0 left - 255 right; -1 centre
};

// One cell of a pattern.
struct Cell {
    enum Kind : uint8_t { Empty, Note, KeyOff };
    Kind kind = Empty;
    int note = 0;     // 1-96, C-0 = 1, C-4 = 49
    int volume = -1;  // 0-64, -1 none
};

struct Pattern {
    std::string name;
    int rows = 0;
    std::vector<std::vector<Cell>> cells;  // [channel][row]
};

struct Score {
    std::string title;
    int speed = 6;  // ticks per row
    int bpm = 125;  // tempo; one tick lasts 2.5 / bpm seconds
    int rows = 64;  // rows of a pattern unless the pattern says otherwise
    std::vector<InstrumentDef> instruments;
    std::vector<ChannelDef> channels;
    std::vector<Pattern> patterns;
    std::vector<int> order;  // indexes into patterns
};

// Parses a score; on failure returns false with "line N: what is wrong".
bool parseScore(const std::string& text, Score& score, std::string& error);
