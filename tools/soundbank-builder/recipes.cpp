// Recipe parsing.
//
//   # comment
//   sound NUMBER NAME
//     WAVE key=value ...      (one line per part; WAVE is sine, triangle,
//                              square, saw or noise)
// Keys: freq, to, at, length, attack, curve, volume, duty, vibrato=RATE:DEPTH,
// lowpass, highpass, steps=S1,S2,... with step=SECONDS.
#include "recipes.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Keeps the current line number so that each error reads "line N: ...". fail always returns false,
// so callers can write return p.fail(...).
struct Parser {
    int line = 0;
    std::string error;

    bool fail(const std::string& text) {
        error = "line " + std::to_string(line) + ": " + text;
        return false;
    }
};

// Accepts only text that strtod consumes entirely and that is finite and inside the inclusive
// range. For example, "0.2" fits 0..1, but "0.2s", "nan" and any text longer than 16 characters
// fail.
bool parseNumber(const std::string& text, double low, double high, double& value) {
    if (text.empty() || text.size() > 16)
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value) && value >= low &&
           value <= high;
}

bool parseWave(const std::string& word, Wave& wave) {
    static const struct {
        const char* name;
        Wave wave;
    } waves[] = {{"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
                 {"saw", Wave::Saw}, {"noise", Wave::Noise}};
    for (const auto& w : waves) {
        if (word == w.name) {
            wave = w.wave;
            return true;
        }
    }
    return false;
}

// Splits on commas and checks each item against -48..48 semitones. An empty item such as the
// middle of "1,,2" fails in parseNumber, as does a 33rd item or a list with no items.
bool parseList(const std::string& text, std::vector<double>& values) {
    std::istringstream in(text);
    std::string item;
    values.clear();
    while (std::getline(in, item, ',')) {
        double v;
        if (!parseNumber(item, -48.0, 48.0, v) || values.size() >= 32)
            return false;
        values.push_back(v);
    }
    return !values.empty();
}

// Parses "RATE:DEPTH". For example, "6:0.5" gives 6 Hz and 0.5 semitones. Text without a colon
// fails, and "6:0.5:1" fails because "0.5:1" is not wholly a number.
bool parseVibrato(const std::string& text, Part& part) {
    size_t colon = text.find(':');
    return colon != std::string::npos &&
           parseNumber(text.substr(0, colon), 0.0, 50.0, part.vibratoRate) &&
           parseNumber(text.substr(colon + 1), 0.0, 12.0, part.vibratoDepth);
}

// One key=value setting of a part.
bool parseSetting(const std::string& key, const std::string& value, Part& part) {
    // Each key maps to a Part member and its inclusive range. Because "to" starts at 1, its
    // default of -1 ("no glide") can only come from leaving the key out.
    struct Range {
        const char* key;
        double Part::*field;
        double low, high;
    };
    static const Range ranges[] = {
        {"freq", &Part::freq, 0.0, 20000.0},     {"to", &Part::to, 1.0, 20000.0},
        {"at", &Part::at, 0.0, 1.0},             {"length", &Part::length, 0.001, 1.0},
        {"attack", &Part::attack, 0.0, 1.0},     {"curve", &Part::curve, 0.0, 16.0},
        {"volume", &Part::volume, 0.0, 1.0},     {"duty", &Part::duty, 0.05, 0.95},
        {"lowpass", &Part::lowpass, 0.0, 11000.0}, {"highpass", &Part::highpass, 0.0, 11000.0},
        {"step", &Part::step, 0.001, 1.0},
    };
    for (const Range& r : ranges) {
        if (key == r.key)
            return parseNumber(value, r.low, r.high, part.*r.field);
    }
    if (key == "vibrato")
        return parseVibrato(value, part);
    if (key == "steps")
        return parseList(value, part.steps);
    // An unknown key returns false here, and parsePart reports it as a bad setting.
    return false;
}

// Settings are applied left to right, so a repeated key keeps its last value. The cross-checks
// below run only after every setting is in, so the order of keys on the line does not matter.
bool parsePart(Parser& p, const std::vector<std::string>& words, Recipe& recipe) {
    Part part;
    if (!parseWave(words[0], part.wave))
        return p.fail("unknown wave \"" + words[0] + "\"");
    for (size_t i = 1; i < words.size(); ++i) {
        size_t equals = words[i].find('=');
        if (equals == std::string::npos ||
            !parseSetting(words[i].substr(0, equals), words[i].substr(equals + 1), part))
            return p.fail("bad setting \"" + words[i] + "\"");
    }
    if (recipe.parts.size() >= 16)
        return p.fail("a sound has at most 16 parts");
    // For example, at=0.95 with length=0.1 ends at 1.05 s and is rejected. This also keeps every
    // part inside the one-second sound buffer.
    if (part.at + part.length > MaxSoundSeconds)
        return p.fail("the part ends after " + std::to_string(MaxSoundSeconds) + " s");
    if (part.attack > part.length)
        return p.fail("the attack is longer than the part");
    // step defaults to 0, and frequencyAt divides by step to choose the current entry, so a steps
    // list is refused without a positive step.
    if (!part.steps.empty() && part.step <= 0.0)
        return p.fail("steps need step=SECONDS");
    // Noise is exempt because freq=0 means drawing a new value every frame.
    if (part.wave != Wave::Noise && part.freq <= 0.0)
        return p.fail("a tone needs freq above 0");
    recipe.parts.push_back(part);
    return true;
}

// The number must be a whole value from 0 to 78; "3.0" passes as 3, while "3.5" fails. Because the
// line is split on whitespace, NAME is a single word.
bool startSound(Parser& p, const std::vector<std::string>& words,
                std::vector<Recipe>& recipes) {
    double number;
    if (words.size() != 3 || !parseNumber(words[1], 0, BankSoundCount - 1, number) ||
        number != std::floor(number))
        return p.fail("sound NUMBER(0-78) NAME");
    for (const Recipe& r : recipes) {
        if (r.number == int(number))
            return p.fail("sound " + words[1] + " is defined twice");
    }
    Recipe recipe;
    recipe.number = int(number);
    recipe.name = words[2];
    recipes.push_back(recipe);
    return true;
}

bool checkComplete(Parser& p, std::vector<Recipe>& recipes) {
    std::vector<Recipe> ordered(BankSoundCount);
    for (Recipe& r : recipes) {
        if (r.parts.empty())
            return p.fail("sound " + std::to_string(r.number) + " has no parts");
        ordered[size_t(r.number)] = r;
    }
    for (int n = 0; n < BankSoundCount; ++n) {
        if (ordered[size_t(n)].number < 0)
            return p.fail("sound " + std::to_string(n) + " is missing");
    }
    recipes = ordered;
    return true;
}

}  // namespace

// Everything from a '#' to the end of the line is dropped, and blank lines are skipped. Part lines
// attach to the most recent "sound" line.
bool parseRecipes(const std::string& text, std::vector<Recipe>& recipes, std::string& error) {
    recipes.clear();
    Parser p;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        ++p.line;
        std::istringstream words(raw.substr(0, raw.find('#')));
        std::vector<std::string> list;
        std::string word;
        while (words >> word)
            list.push_back(word);
        if (list.empty())
            continue;
        bool ok;
        if (list[0] == "sound")
            ok = startSound(p, list, recipes);
        else if (recipes.empty())
            ok = p.fail("a part before the first sound");
        else
            ok = parsePart(p, list, recipes.back());
        if (!ok) {
            error = p.error;
            return false;
        }
    }
    // The line count moves past the last line, so completeness errors point one line beyond the
    // end of the text.
    ++p.line;
    bool ok = checkComplete(p, recipes);
    error = p.error;
    return ok;
}
