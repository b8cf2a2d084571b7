// The extended-module (XM 1.04) writer: header, packed patterns, then one
// instrument with one 16-bit delta-coded sample per score instrument. All
// numbers are little-endian.
#include "xm_writer.h"

#include <cstring>
#include <string>

namespace {

const int InstrumentHeaderSize = 263;
const int SampleHeaderSize = 40;
const int KeyOffNote = 97;
const int SetPanningEffect = 0x08;

struct Writer {
    std::vector<uint8_t> bytes;

    void u8(int v) { bytes.push_back(uint8_t(v)); }
    void u16(int v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(uint32_t v) {
        u16(int(v & 0xFFFF));
        u16(int(v >> 16));
    }
    // Text padded with zeros (or cut) to width bytes.
    void text(const std::string& s, size_t width) {
        for (size_t i = 0; i < width; ++i)
            u8(i < s.size() ? s[i] : 0);
    }
    void zeros(size_t count) { bytes.insert(bytes.end(), count, 0); }
};

void writeHeader(Writer& w, const Score& score) {
    w.text("Extended Module: ", 17);
    w.text(score.title, 20);
    w.u8(0x1A);
    w.text("Quillhaven songs", 20);
    w.u16(0x0104);
    w.u32(276);  // header size from this field on
    w.u16(int(score.order.size()));
    w.u16(0);    // restart at the first order: the song loops whole
    w.u16(int(score.channels.size()));
    w.u16(int(score.patterns.size()));
    w.u16(int(score.instruments.size()));
    w.u16(1);    // linear frequency table
    w.u16(score.speed);
    w.u16(score.bpm);
    for (int i = 0; i < 256; ++i)
        w.u8(i < int(score.order.size()) ? score.order[size_t(i)] : 0);
}

// One cell in XM's packed form: a flag byte naming the fields that follow.
void writeCell(Writer& w, const Cell& cell, const ChannelDef& channel) {
    int note = 0, instrument = 0, volume = 0, effect = 0, param = 0;
    if (cell.kind == Cell::Note) {
        note = cell.note;
        instrument = channel.instrument + 1;
        int level = cell.volume >= 0 ? cell.volume : channel.volume;
        if (level >= 0)
            volume = 0x10 + level;
        if (channel.pan >= 0) {
            effect = SetPanningEffect;
            param = channel.pan;
        }
    } else if (cell.kind == Cell::KeyOff) {
        note = KeyOffNote;
    }
    int flags = 0x80 | (note ? 1 : 0) | (instrument ? 2 : 0) | (volume ? 4 : 0) |
                (effect ? 8 : 0) | (param ? 16 : 0);
    w.u8(flags);
    if (note)
        w.u8(note);
    if (instrument)
        w.u8(instrument);
    if (volume)
        w.u8(volume);
    if (effect)
        w.u8(effect);
    if (param)
        w.u8(param);
}

void writePattern(Writer& w, const Score& score, const Pattern& pattern) {
    Writer data;
    for (int row = 0; row < pattern.rows; ++row) {
        for (size_t c = 0; c < score.channels.size(); ++c)
            writeCell(data, pattern.cells[c][size_t(row)], score.channels[c]);
    }
    w.u32(9);  // pattern header size
    w.u8(0);   // packing type
    w.u16(pattern.rows);
    w.u16(int(data.bytes.size()));
    w.bytes.insert(w.bytes.end(), data.bytes.begin(), data.bytes.end());
}

void writeEnvelope(Writer& w, const std::vector<EnvelopePoint>& points) {
    for (size_t i = 0; i < 12; ++i) {
        w.u16(i < points.size() ? points[i].tick : 0);
        w.u16(i < points.size() ? points[i].level : 0);
    }
}

void writeInstrumentHeader(Writer& w, const InstrumentDef& def) {
    size_t start = w.bytes.size();
    w.u32(InstrumentHeaderSize);
    w.text(def.name, 22);
    w.u8(0);
    w.u16(1);  // one sample
    w.u32(SampleHeaderSize);
    w.zeros(96);  // every key plays sample 0
    writeEnvelope(w, def.envelope);
    writeEnvelope(w, {});
    w.u8(int(def.envelope.size()));
    w.u8(0);
    w.u8(def.sustainPoint >= 0 ? def.sustainPoint : 0);
    w.u8(0);
    w.u8(0);
    w.zeros(3);  // panning envelope sustain and loop
    int volumeType = def.envelope.empty() ? 0 : 1;
    if (!def.envelope.empty() && def.sustainPoint >= 0)
        volumeType |= 2;
    w.u8(volumeType);
    w.u8(0);
    w.u8(0);  // sine vibrato
    w.u8(def.vibratoSweep);
    w.u8(def.vibratoDepth);
    w.u8(def.vibratoRate);
    w.u16(def.fadeout);
    w.zeros(InstrumentHeaderSize - (w.bytes.size() - start));
}

// The sample header, then the frames as 16-bit differences.
void writeSample(Writer& w, const InstrumentDef& def, const SynthSample& sample) {
    w.u32(uint32_t(sample.frames.size() * 2));
    w.u32(uint32_t(sample.loopStart * 2));
    w.u32(uint32_t(sample.loopLength * 2));
    w.u8(def.volume);
    w.u8(uint8_t(int8_t(sample.finetune)));
    w.u8(0x10 | (sample.loopLength > 0 ? 1 : 0));  // 16-bit, forward loop
    w.u8(128);
    w.u8(uint8_t(int8_t(sample.relativeNote)));
    w.u8(0);
    w.text(def.name, 22);

    int16_t previous = 0;
    for (int16_t frame : sample.frames) {
        w.u16(uint16_t(int16_t(frame - previous)));
        previous = frame;
    }
}

}  // namespace

std::vector<uint8_t> writeModule(const Score& score, const std::vector<SynthSample>& samples) {
    Writer w;
    writeHeader(w, score);
    for (const Pattern& pattern : score.patterns)
        writePattern(w, score, pattern);
    for (size_t i = 0; i < score.instruments.size(); ++i) {
        writeInstrumentHeader(w, score.instruments[i]);
        writeSample(w, score.instruments[i], samples[i]);
    }
    return w.bytes;
}
