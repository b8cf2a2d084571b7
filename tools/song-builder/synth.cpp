// Instrument synthesis. Every instrument is built from sine partials or
// seeded noise, so the module comes out the same on every build.
//
// Pitched instruments keep a period of exactly 32 frames: the module plays a
// sample's middle C at 8363 frames per second, and 8363 / 32 is middle C.
// Drums are made at 22050 frames per second and tuned up to play at that
// rate on middle C.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const double Pi = 3.14159265358979323846;
const int Period = 32;
const double PitchedRate = 8363.0;
const double DrumRate = 22050.0;
const double PeakLevel = 26000.0;

// Deterministic noise in [-1, 1).
struct Noise {
    uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

// Scales to the peak level; a sample that plays once fades out over its last
// 64 frames so that it never stops on a click.
SynthSample finish(std::vector<double>& wave, int loopStart, int loopLength) {
    const size_t fade = 64;
    if (loopLength == 0 && wave.size() > fade) {
        for (size_t i = 0; i < fade; ++i)
            wave[wave.size() - 1 - i] *= double(i) / fade;
    }
    double peak = 1e-9;
    for (double v : wave)
        peak = std::max(peak, std::fabs(v));
    SynthSample sample;
    sample.frames.reserve(wave.size());
    for (double v : wave)
        sample.frames.push_back(int16_t(std::lround(v / peak * PeakLevel)));
    sample.loopStart = loopStart;
    sample.loopLength = loopLength;
    return sample;
}

double partials(double phase, const double* amplitudes, int count) {
    double sum = 0.0;
    for (int k = 0; k < count; ++k)
        sum += amplitudes[k] * std::sin(phase * (k + 1));
    return sum;
}

// A soft flute: a few harmonics, with a breath of noise over the attack that
// has died away exactly where the loop begins.
SynthSample flute() {
    const double harmonics[] = {1.0, 0.22, 0.09, 0.03};
    const int attack = Period * 48, loop = Period * 16;
    std::vector<double> wave(attack + loop);
    Noise noise{0x51A7u};
    double smooth = 0.0;
    for (size_t i = 0; i < wave.size(); ++i) {
        double phase = 2.0 * Pi * double(i) / Period;
        double breath = 0.0;
        if (int(i) < attack) {
            smooth += 0.3 * (noise.next() - smooth);
            breath = 0.25 * smooth * std::pow(1.0 - double(i) / attack, 3.0);
        }
        wave[i] = partials(phase, harmonics, 4) + breath;
    }
    return finish(wave, attack, loop);
}

// Three gently detuned soft-saw voices over one loop that holds a whole
// number of cycles of each (127, 128 and 129), so it loops without a seam.
SynthSample pad() {
    const int length = Period * 128;
    const int cycles[3] = {127, 128, 129};
    std::vector<double> wave(length);
    for (int i = 0; i < length; ++i) {
        double sum = 0.0;
        for (int voice = 0; voice < 3; ++voice) {
            double phase = 2.0 * Pi * cycles[voice] * double(i) / length;
            for (int k = 1; k <= 6; ++k)
                sum += std::sin(phase * k + voice) / std::pow(double(k), 1.7);
        }
        wave[i] = sum;
    }
    return finish(wave, 0, length);
}

// A plucked string: harmonics that die away faster the higher they are.
SynthSample harp() {
    const int length = int(PitchedRate * 2.0);
    std::vector<double> wave(length);
    for (int i = 0; i < length; ++i) {
        double t = i / PitchedRate;
        double phase = 2.0 * Pi * double(i) / Period;
        double sum = 0.0;
        for (int k = 1; k <= 10; ++k) {
            double amplitude = 1.0 / std::pow(double(k), 1.4) * (k % 2 ? 1.0 : 0.7);
            sum += amplitude * std::exp(-t * (1.6 + 0.9 * std::pow(double(k), 1.5))) *
                   std::sin(phase * k);
        }
        wave[i] = sum * std::min(1.0, t / 0.003);
    }
    return finish(wave, 0, 0);
}

// A round bass whose upper harmonics settle from bright to mellow; they reach
// their final mix exactly where the loop begins.
SynthSample bass() {
    const double start[] = {1.0, 0.5, 0.25, 0.12, 0.05};
    const double settled[] = {1.0, 0.3, 0.08, 0.02, 0.0};
    const int attack = Period * 160, loop = Period * 8;
    std::vector<double> wave(attack + loop);
    for (size_t i = 0; i < wave.size(); ++i) {
        double t = double(i) / attack;
        double weight = int(i) < attack ? std::exp(-5.0 * t) * (1.0 - t) : 0.0;
        double amplitudes[5];
        for (int k = 0; k < 5; ++k)
            amplitudes[k] = settled[k] + (start[k] - settled[k]) * weight;
        wave[i] = partials(2.0 * Pi * double(i) / Period, amplitudes, 5);
    }
    return finish(wave, attack, loop);
}

// A small bell: inharmonic partials over a true fundamental.
SynthSample bell() {
    const double ratios[] = {1.0, 2.76, 5.40, 8.93};
    const double amplitudes[] = {1.0, 0.45, 0.22, 0.10};
    const double decays[] = {1.3, 3.0, 5.5, 9.0};
    const int length = int(PitchedRate * 2.5);
    std::vector<double> wave(length);
    for (int i = 0; i < length; ++i) {
        double t = i / PitchedRate;
        double sum = 0.0;
        for (int k = 0; k < 4; ++k)
            sum += amplitudes[k] * std::exp(-t * decays[k]) *
                   std::sin(2.0 * Pi * ratios[k] * double(i) / Period);
        wave[i] = sum * std::min(1.0, t / 0.002);
    }
    return finish(wave, 0, 0);
}

SynthSample kick() {
    const int length = int(DrumRate * 0.35);
    std::vector<double> wave(length);
    double phase = 0.0;
    for (int i = 0; i < length; ++i) {
        double t = i / DrumRate;
        phase += 2.0 * Pi * (44.0 + 70.0 * std::exp(-t * 28.0)) / DrumRate;
        wave[i] = std::sin(phase) * std::exp(-t * 11.0) * std::min(1.0, t / 0.002);
    }
    return finish(wave, 0, 0);
}

// Noise between two one-pole filters, shaped by a fast attack and a decay.
std::vector<double> filteredNoise(uint32_t seed, double seconds, double low, double high,
                                  double decay) {
    const int length = int(DrumRate * seconds);
    std::vector<double> wave(length);
    Noise noise{seed};
    double lowState = 0.0, highState = 0.0;
    double lowCoef = 1.0 - std::exp(-2.0 * Pi * high / DrumRate);
    double highCoef = 1.0 - std::exp(-2.0 * Pi * low / DrumRate);
    for (int i = 0; i < length; ++i) {
        double t = i / DrumRate;
        lowState += lowCoef * (noise.next() - lowState);
        highState += highCoef * (lowState - highState);
        double envelope = std::exp(-t * decay) * std::min(1.0, t / 0.004);
        // The last 5 ms fade to zero so the sample never ends on a click.
        envelope *= std::min(1.0, (length - i) / (DrumRate * 0.005));
        wave[i] = (lowState - highState) * envelope;
    }
    return wave;
}

SynthSample snare() {
    std::vector<double> wave = filteredNoise(0xB4u, 0.25, 400.0, 5000.0, 22.0);
    for (size_t i = 0; i < wave.size(); ++i) {
        double t = double(i) / DrumRate;
        wave[i] += 0.08 * std::sin(2.0 * Pi * 190.0 * t) * std::exp(-t * 30.0);
    }
    return finish(wave, 0, 0);
}

SynthSample shaker() {
    std::vector<double> wave = filteredNoise(0x5A4Bu, 0.09, 3500.0, 9000.0, 45.0);
    return finish(wave, 0, 0);
}

// Tunes a drum made at 22050 frames per second to play at that rate on
// middle C: 12 * log2(22050 / 8363) = 16.786 semitones.
SynthSample drum(SynthSample sample) {
    sample.relativeNote = 16;
    sample.finetune = 101;
    return sample;
}

}  // namespace

SynthSample synthesize(const InstrumentDef& instrument) {
    const std::string& s = instrument.synth;
    if (s == "flute")
        return flute();
    if (s == "pad")
        return pad();
    if (s == "harp")
        return harp();
    if (s == "bass")
        return bass();
    if (s == "bell")
        return bell();
    if (s == "kick")
        return drum(kick());
    if (s == "snare")
        return drum(snare());
    return drum(shaker());
}
