// Sound recipes: the readable source of the sound bank. Each sound is one or
// more layered parts (a waveform with its pitch, pitch glide, envelope,
// volume and filters).
#pragma once

#include <string>
#include <vector>

const int BankSoundCount = 79;
const double MaxSoundSeconds = 1.0;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Part {
    Wave wave = Wave::Sine;
    double freq = 440.0;        // Hz at the start; for noise, the rate new values are drawn (0: every frame)
    double to = -1.0;           // Hz at the end, gliding exponentially; -1 stays at freq
    double at = 0.0;            // start, seconds after the sound's start
    double length = 0.1;        // seconds
    double attack = 0.004;      // seconds of linear rise
    double curve = 1.0;         // decay shape after the attack: (1 - x)^curve; 0 holds
    double volume = 0.5;        // 0-1
    double duty = 0.5;          // square waves
    double vibratoRate = 0.0;   // Hz
    double vibratoDepth = 0.0;  // semitones
    double lowpass = 0.0;       // Hz, 0 off
    double highpass = 0.0;      // Hz, 0 off
    std::vector<double> steps;  // semitone offsets taken in turn, each for `step` seconds
    double step = 0.0;
};

struct Recipe {
    int number = -1;
    std::string name;
    std::vector<Part> parts;
};

// Parses the recipe text; every number 0-78 must appear exactly once. On
// failure returns false with "line N: what is wrong".
bool parseRecipes(const std::string& text, std::vector<Recipe>& recipes, std::string& error);
