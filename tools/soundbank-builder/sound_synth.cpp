// Recipe rendering. Noise is drawn from a generator seeded by the sound's
// number and the part's index, so the bank comes out the same on every build.
#include "sound_synth.h"

#include <algorithm>
#include <cmath>

namespace {

const double Pi = 3.14159265358979323846;
const double EndFadeSeconds = 0.003;

// Runs a 32-bit xorshift; a zero state would stay zero forever. Dividing by 2^31 and subtracting 1
// maps the state to the range -1 up to just under 1.
struct Noise {
    uint32_t state;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483648.0 - 1.0;
    }
};

// Smooths the corner of a jump at phase 0 (band-limited step correction).
double polyBlep(double t, double dt) {
    // t and dt are measured in cycles. Within one frame after the jump the correction starts at -1
    // (t=0), and within one frame before it the correction rises toward +1; elsewhere it is 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The glide is exponential: freq·(to/freq)^(t/length). For example, 440→880 over 0.1 s gives about
// 622 Hz at 0.05 s. Steps and vibrato then multiply by 2^(semitones/12), and the steps cycle every
// step seconds.
double frequencyAt(const Part& part, double t) {
    double f = part.freq;
    if (part.to > 0.0 && part.freq > 0.0)
        f = part.freq * std::pow(part.to / part.freq, t / part.length);
    if (!part.steps.empty()) {
        size_t index = size_t(t / part.step) % part.steps.size();
        f *= std::pow(2.0, part.steps[index] / 12.0);
    }
    if (part.vibratoDepth > 0.0)
        f *= std::pow(2.0, part.vibratoDepth * std::sin(2.0 * Pi * part.vibratoRate * t) / 12.0);
    return f;
}

// The level rises linearly over the attack, then follows (1-x)^curve to zero at the end of the
// part; curve 0 holds it at 1. The last 3 ms are always ramped to zero. With attack 0, the first
// branch never runs, so nothing is divided by zero.
double envelopeAt(const Part& part, double t) {
    double level = 1.0;
    if (t < part.attack)
        level = t / part.attack;
    else if (part.curve > 0.0)
        level = std::pow(std::max(0.0, 1.0 - (t - part.attack) / (part.length - part.attack)),
                         part.curve);
    double left = part.length - t;
    if (left < EndFadeSeconds)
        level *= std::max(0.0, left / EndFadeSeconds);
    return level;
}

struct Oscillator {
    double phase = 0.0;  // 0-1
    double held = 0.0;   // noise value held between draws
    Noise noise;

    double next(const Part& part, double f) {
        // The step is capped at half a cycle per frame, which is the Nyquist limit at the bank's
        // rate.
        double dt = std::min(f / BankSampleRate, 0.5);
        double value = 0.0;
        switch (part.wave) {
        case Wave::Sine: value = std::sin(2.0 * Pi * phase); break;
        case Wave::Triangle: value = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
        case Wave::Saw: value = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
        case Wave::Square: {
            value = phase < part.duty ? 1.0 : -1.0;
            value += polyBlep(phase, dt);
            value -= polyBlep(std::fmod(phase + 1.0 - part.duty, 1.0), dt);
            break;
        }
        case Wave::Noise:
            // A new noise value is drawn when the phase is about to wrap, that is freq times per
            // second. At freq 0, dt is 0 and a value is drawn every frame.
            if (f <= 0.0 || phase + dt >= 1.0)
                held = noise.next();
            value = held;
            break;
        }
        phase += dt;
        if (phase >= 1.0)
            phase -= 1.0;
        return value;
    }
};

struct OnePole {
    double coef = 0.0;
    double state = 0.0;
    // A cutoff of 0 gives coef 1, so the output follows the input exactly and the filter is
    // transparent. The highpass is taken as the signal minus its own lowpassed copy.
    explicit OnePole(double cutoff)
        : coef(cutoff > 0.0 ? 1.0 - std::exp(-2.0 * Pi * cutoff / BankSampleRate) : 1.0) {}
    double next(double x) { return state += coef * (x - state); }
};

void addPart(const Part& part, uint32_t seed, std::vector<double>& mix) {
    Oscillator osc;
    osc.noise.state = seed;
    OnePole lowpass(part.lowpass);
    OnePole highpass(part.highpass);
    // Start and length are rounded to whole frames, and the loop stops at the end of mix, so a
    // part is clipped rather than written past the buffer.
    size_t first = size_t(std::lround(part.at * BankSampleRate));
    size_t count = size_t(std::lround(part.length * BankSampleRate));
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        double t = double(i) / BankSampleRate;
        double v = osc.next(part, frequencyAt(part, t));
        v = lowpass.next(v);
        if (part.highpass > 0.0)
            v -= highpass.next(v);
        mix[first + i] += v * envelopeAt(part, t) * part.volume;
    }
}

}  // namespace

std::vector<int16_t> renderRecipe(const Recipe& recipe) {
    double seconds = 0.0;
    for (const Part& part : recipe.parts)
        seconds = std::max(seconds, part.at + part.length);
    // The buffer covers the latest part end, rounded up. For example, an end at 0.5 s gives 11025
    // frames.
    std::vector<double> mix(size_t(std::ceil(seconds * BankSampleRate)), 0.0);
    for (size_t i = 0; i < recipe.parts.size(); ++i) {
        // The seed mixes the sound number with the part index, so parts get different noise while
        // every build reproduces the same frames.
        uint32_t seed = 0x9E3779B9u ^ (uint32_t(recipe.number) * 7919u + uint32_t(i) * 104729u + 1u);
        addPart(recipe.parts[i], seed, mix);
    }
    std::vector<int16_t> frames;
    frames.reserve(mix.size());
    for (double v : mix)
        frames.push_back(int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)));
    return frames;
}
