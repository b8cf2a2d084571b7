// Score parsing.
//
// A score is line-based; a '#' that begins a word starts a comment (sharps
// such as F#4 stay). Top-level lines:
//   title NAME | speed N | bpm N | rows N
//   instrument NAME synth=KIND [volume=N] [env=T:L,T:L,...] [sustain=I]
//              [fadeout=N] [vibrato=DEPTH,RATE,SWEEP]
//   channel NAME INSTRUMENT [vol=N] [pan=N]
//   pattern NAME [rows=N]   ... channel lines ...   end
//   order NAME NAME ...
// A channel line inside a pattern is the channel's name followed by notes:
//   C4 F#3 Bb5 (pitch), . (nothing new, the sound rings on), off (release),
//   each with an optional :LENGTH in rows (default: the previous length) and
//   @VOLUME (0-64); | marks bars and is skipped; [ ... ]*N repeats a group.
// Each channel line must fill the pattern's rows exactly.
#include "score.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

// Parse state shared by every helper: the score being filled, the first error message and the
// number of the line being read. fail stamps the message with that line and returns false, so
// callers can write return p.fail(...) or parseInt(...) || p.fail(...).
struct Parser {
    Score& score;
    std::string error;
    int line = 0;

    bool fail(const std::string& text) {
        error = "line " + std::to_string(line) + ": " + text;
        return false;
    }
};

// Cuts at the first '#' that sits at column 0 or after whitespace, so "F#4" keeps its sharp while
// "C4 #x" becomes "C4 ".
std::string stripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    }
    return line;
}

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Whole-string decimal integer within [low, high].
bool parseInt(const std::string& text, int low, int high, int& value) {
    // At most nine characters, so the digits always fit an int before atoi. One leading '-' is
    // allowed; '+' and blanks are not.
    if (text.empty() || text.size() > 9)
        return false;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size())
        return false;
    for (size_t i = start; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    value = std::atoi(text.c_str());
    return value >= low && value <= high;
}

// Rejects words with no '=' or with an empty key. The value may be empty, and the callers' checks
// then reject it.
bool splitKeyValue(const std::string& word, std::string& key, std::string& value) {
    size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    key = word.substr(0, equals);
    value = word.substr(equals + 1);
    return true;
}

// getline drops a trailing empty part, so "1:2," gives one part and an empty text gives none.
std::vector<std::string> splitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// Linear search by name that returns -1 when the name is absent. Callers use it both to reject
// unknown names and to spot duplicates.
int findInstrument(const Score& score, const std::string& name) {
    for (size_t i = 0; i < score.instruments.size(); ++i) {
        if (score.instruments[i].name == name)
            return int(i);
    }
    return -1;
}

int findChannel(const Score& score, const std::string& name) {
    for (size_t i = 0; i < score.channels.size(); ++i) {
        if (score.channels[i].name == name)
            return int(i);
    }
    return -1;
}

int findPattern(const Score& score, const std::string& name) {
    for (size_t i = 0; i < score.patterns.size(); ++i) {
        if (score.patterns[i].name == name)
            return int(i);
    }
    return -1;
}

// Each comma-separated TICK:LEVEL is checked as it is read, and ticks must strictly rise, so
// "0:64,0:32" fails. The count of 1 to 12 and the start at tick 0 are checked only once all points
// are in, so an empty env= fails as having no points.
bool parseEnvelope(Parser& p, const std::string& text, InstrumentDef& def) {
    for (const std::string& point : splitOn(text, ',')) {
        std::vector<std::string> parts = splitOn(point, ':');
        EnvelopePoint e;
        if (parts.size() != 2 || !parseInt(parts[0], 0, 65535, e.tick) ||
            !parseInt(parts[1], 0, 64, e.level))
            return p.fail("envelope point \"" + point + "\" is not TICK:LEVEL (level 0-64)");
        if (!def.envelope.empty() && e.tick <= def.envelope.back().tick)
            return p.fail("envelope ticks must rise");
        def.envelope.push_back(e);
    }
    if (def.envelope.empty() || def.envelope.size() > 12)
        return p.fail("an envelope has 1 to 12 points");
    if (def.envelope[0].tick != 0)
        return p.fail("an envelope starts at tick 0");
    return true;
}

bool parseVibrato(Parser& p, const std::string& text, InstrumentDef& def) {
    std::vector<std::string> parts = splitOn(text, ',');
    if (parts.size() != 3 || !parseInt(parts[0], 0, 15, def.vibratoDepth) ||
        !parseInt(parts[1], 0, 63, def.vibratoRate) ||
        !parseInt(parts[2], 0, 255, def.vibratoSweep))
        return p.fail("vibrato is DEPTH(0-15),RATE(0-63),SWEEP(0-255)");
    return true;
}

bool knownSynth(const std::string& synth) {
    static const char* const synths[] = {"flute", "pad", "harp", "bass", "bell", "kick", "snare", "shaker"};
    for (const char* name : synths) {
        if (synth == name)
            return true;
    }
    return false;
}

// Handles one KEY=VALUE word. A repeated key is applied again, so later values replace earlier
// ones for the scalar settings.
bool parseInstrumentOption(Parser& p, const std::string& word, InstrumentDef& def) {
    std::string key, value;
    if (!splitKeyValue(word, key, value))
        return p.fail("expected KEY=VALUE, found \"" + word + "\"");
    if (key == "synth") {
        if (!knownSynth(value))
            return p.fail("unknown synth \"" + value + "\"");
        def.synth = value;
        return true;
    }
    if (key == "volume")
        return parseInt(value, 0, 64, def.volume) || p.fail("volume is 0-64");
    if (key == "env")
        return parseEnvelope(p, value, def);
    if (key == "sustain")
        return parseInt(value, 0, 11, def.sustainPoint) || p.fail("sustain is a point index 0-11");
    if (key == "fadeout")
        return parseInt(value, 0, 4095, def.fadeout) || p.fail("fadeout is 0-4095");
    if (key == "vibrato")
        return parseVibrato(p, value, def);
    return p.fail("unknown instrument setting \"" + key + "\"");
}

// words[1] is the name and every later word is an option. The sustain check also catches sustain=
// given without any envelope, since the envelope size is then 0; the default of -1 always passes.
bool parseInstrument(Parser& p, const std::vector<std::string>& words) {
    if (words.size() < 3)
        return p.fail("instrument NAME synth=KIND ...");
    if (p.score.instruments.size() >= size_t(MaxInstruments))
        return p.fail("too many instruments");
    if (findInstrument(p.score, words[1]) >= 0)
        return p.fail("instrument \"" + words[1] + "\" is defined twice");
    InstrumentDef def;
    def.name = words[1];
    for (size_t i = 2; i < words.size(); ++i) {
        if (!parseInstrumentOption(p, words[i], def))
            return false;
    }
    if (def.synth.empty())
        return p.fail("instrument \"" + def.name + "\" has no synth");
    if (def.sustainPoint >= int(def.envelope.size()))
        return p.fail("the sustain point lies outside the envelope");
    p.score.instruments.push_back(def);
    return true;
}

// Channels must come before the first pattern because startPattern sizes each pattern's cell table
// by the channel count at that moment. The named instrument must already be defined.
bool parseChannel(Parser& p, const std::vector<std::string>& words) {
    if (words.size() < 3)
        return p.fail("channel NAME INSTRUMENT [vol=N] [pan=N]");
    if (!p.score.patterns.empty())
        return p.fail("channels are declared before the first pattern");
    if (p.score.channels.size() >= size_t(MaxChannels))
        return p.fail("too many channels");
    if (findChannel(p.score, words[1]) >= 0)
        return p.fail("channel \"" + words[1] + "\" is defined twice");
    ChannelDef def;
    def.name = words[1];
    def.instrument = findInstrument(p.score, words[2]);
    if (def.instrument < 0)
        return p.fail("unknown instrument \"" + words[2] + "\"");
    for (size_t i = 3; i < words.size(); ++i) {
        std::string key, value;
        bool ok = splitKeyValue(words[i], key, value) &&
                  ((key == "vol" && parseInt(value, 0, 64, def.volume)) ||
                   (key == "pan" && parseInt(value, 0, 255, def.pan)));
        if (!ok)
            return p.fail("channel setting \"" + words[i] + "\" is not vol=0-64 or pan=0-255");
    }
    p.score.channels.push_back(def);
    return true;
}

// Pitch name such as C4, F#3 or Bb5 to a note number, C-0 = 1; 0 if invalid.
int parsePitch(const std::string& text) {
    static const int semitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text.size() > 3 || text[0] < 'A' || text[0] > 'G')
        return 0;
    int semitone = semitones[text[0] - 'A'];
    size_t at = 1;
    if (text[at] == '#' || text[at] == 'b') {
        semitone += text[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '7')
        return 0;
    // Octave times 12, plus semitone, plus 1: "C4" gives 49 and "Bb5" gives 5*12+10+1 = 71. A
    // sharp or flat can cross an octave edge, so "Cb0" gives 0 and "B#7" gives 97, and both are
    // rejected.
    int note = (text[at] - '0') * 12 + semitone + 1;
    return note >= 1 && note <= 96 ? note : 0;
}

// Writes one channel's row list. row is where the next note lands, and length, which is kept
// across notes and repeats, is how far each note advances it.
struct NoteCursor {
    std::vector<Cell>* cells;
    int row = 0;
    int length = 4;  // rows of the previous note
};

// The volume is split off at '@' before the length at ':', so the length must come first:
// "C4:2@40" parses, while "C4@40:2" fails as a bad volume. Only the starting row receives the
// cell; the next length-1 rows stay as they are.
bool placeNote(Parser& p, const std::string& word, NoteCursor& cursor) {
    std::string body = word;
    Cell cell;
    size_t at = body.find('@');
    if (at != std::string::npos) {
        if (!parseInt(body.substr(at + 1), 0, 64, cell.volume))
            return p.fail("volume in \"" + word + "\" is not 0-64");
        body.erase(at);
    }
    size_t colon = body.find(':');
    if (colon != std::string::npos) {
        if (!parseInt(body.substr(colon + 1), 1, MaxRows, cursor.length))
            return p.fail("length in \"" + word + "\" is not 1-256 rows");
        body.erase(colon);
    }
    if (body == "off") {
        cell.kind = Cell::KeyOff;
    } else if (body != ".") {
        cell.note = parsePitch(body);
        if (cell.note == 0)
            return p.fail("\"" + body + "\" is not a note (C0-B7, '.', or off)");
        cell.kind = Cell::Note;
    } else if (cell.volume >= 0) {
        return p.fail("'.' takes no volume");
    }
    // The note must end within the pattern: in 64 rows, a note of length 4 can start at row 60 at
    // the latest.
    int rows = int(cursor.cells->size());
    if (cursor.row + cursor.length > rows)
        return p.fail("the notes run past the pattern's " + std::to_string(rows) + " rows");
    (*cursor.cells)[cursor.row] = cell;
    cursor.row += cursor.length;
    return true;
}

// Splits "[[A4:2" into "[", "[", "A4:2" and "B4]*3]" into "B4", "]*3", "]".
std::vector<std::string> noteTokens(const std::vector<std::string>& words, size_t first) {
    std::vector<std::string> tokens;
    for (size_t i = first; i < words.size(); ++i) {
        std::string word = words[i];
        while (!word.empty() && word[0] == '[') {
            tokens.push_back("[");
            word.erase(0, 1);
        }
        size_t close = word.find(']');
        // Skips the note part when the word begins with ']' (close is 0) or held nothing but '['.
        // When there is no ']', close is npos and the whole word is taken.
        if (close != 0 && !word.empty())
            tokens.push_back(word.substr(0, close));
        // Each closer, with its repeat count, is a token of its own.
        while (close != std::string::npos) {
            size_t next = word.find(']', close + 1);
            tokens.push_back(word.substr(close, next == std::string::npos ? next : next - close));
            close = next;
        }
    }
    return tokens;
}

// Places tokens[pos...] up to the matching "]" (or the end at depth 0).
bool placeTokens(Parser& p, const std::vector<std::string>& tokens, size_t& pos, int depth,
                 NoteCursor& cursor) {
    // Walks the tokens, advancing pos. A nested call returns just after consuming its ']', so
    // tokens[pos-1] is that closer. A group is placed once, then replayed from start for each
    // further repeat with the length carried on: "[C4:2 D4]*3" fills 2+2 rows three times, 12 in
    // all.
    while (pos < tokens.size()) {
        const std::string& token = tokens[pos++];
        if (token == "|")
            continue;
        if (token == "[") {
            if (depth >= 8)
                return p.fail("groups nest too deeply");
            size_t start = pos;
            int rowBefore = cursor.row;
            if (!placeTokens(p, tokens, pos, depth + 1, cursor))
                return false;
            const std::string& close = tokens[pos - 1];
            int repeats = 1;
            // A plain "]" keeps one repeat; anything longer must be "]*" followed by 1-256.
            if (close.size() > 1 && (close.compare(0, 2, "]*") != 0 ||
                                     !parseInt(close.substr(2), 1, MaxRows, repeats)))
                return p.fail("a group ends with ] or ]*N (N 1-256)");
            // A group that fills no rows is not repeated (nested empty groups
            // would otherwise take forever).
            if (cursor.row == rowBefore)
                repeats = 1;
            for (int r = 1; r < repeats; ++r) {
                size_t again = start;
                if (!placeTokens(p, tokens, again, depth + 1, cursor))
                    return false;
            }
            continue;
        }
        // A closer at depth 0 has no group to end. Inside a group it ends the call and leaves the
        // repeat count for the caller to read.
        if (token[0] == ']') {
            if (depth == 0)
                return p.fail("']' without '['");
            return true;
        }
        if (!placeNote(p, token, cursor))
            return false;
    }
    // Running out of tokens is only fine at depth 0; inside a group it means the '[' never closed.
    if (depth > 0)
        return p.fail("'[' without ']'");
    return true;
}

// words[0] names the channel and the rest are its notes. A second line for the same channel is
// caught by finding any non-Empty cell already in its row list. The line must fill the rows
// exactly: 4+4+8 in a 16-row pattern passes, while 4+4 fails as 8 of 16.
bool parsePatternLine(Parser& p, const std::vector<std::string>& words, Pattern& pattern) {
    int channel = findChannel(p.score, words[0]);
    if (channel < 0)
        return p.fail("unknown channel \"" + words[0] + "\"");
    std::vector<Cell>& cells = pattern.cells[size_t(channel)];
    for (const Cell& cell : cells) {
        if (cell.kind != Cell::Empty)
            return p.fail("channel \"" + words[0] + "\" appears twice in the pattern");
    }
    NoteCursor cursor{&cells};
    std::vector<std::string> tokens = noteTokens(words, 1);
    size_t pos = 0;
    if (!placeTokens(p, tokens, pos, 0, cursor))
        return false;
    if (cursor.row != pattern.rows)
        return p.fail("channel \"" + words[0] + "\" fills " + std::to_string(cursor.row) +
                      " rows of " + std::to_string(pattern.rows));
    return true;
}

// Builds the pattern in the caller's buffer. Rows default to the score's rows setting at this
// point, so a later rows line only affects later patterns. The name check only sees patterns
// already closed with end.
bool startPattern(Parser& p, const std::vector<std::string>& words, Pattern& pattern) {
    if (words.size() < 2 || words.size() > 3)
        return p.fail("pattern NAME [rows=N]");
    if (p.score.channels.empty())
        return p.fail("a pattern needs channels declared before it");
    if (p.score.patterns.size() >= size_t(MaxPatterns))
        return p.fail("too many patterns");
    if (findPattern(p.score, words[1]) >= 0)
        return p.fail("pattern \"" + words[1] + "\" is defined twice");
    pattern = Pattern();
    pattern.name = words[1];
    pattern.rows = p.score.rows;
    if (words.size() == 3) {
        std::string key, value;
        if (!splitKeyValue(words[2], key, value) || key != "rows" ||
            !parseInt(value, 1, MaxRows, pattern.rows))
            return p.fail("pattern rows are rows=1-256");
    }
    // One row list per declared channel, each starting all Empty.
    pattern.cells.assign(p.score.channels.size(), std::vector<Cell>(size_t(pattern.rows)));
    return true;
}

// Each order line appends, so several lines add up. Only patterns already closed with end can be
// named.
bool parseOrder(Parser& p, const std::vector<std::string>& words) {
    for (size_t i = 1; i < words.size(); ++i) {
        int pattern = findPattern(p.score, words[i]);
        if (pattern < 0)
            return p.fail("unknown pattern \"" + words[i] + "\" in the order");
        if (p.score.order.size() >= size_t(MaxOrders))
            return p.fail("the order is longer than 256");
        p.score.order.push_back(pattern);
    }
    return true;
}

// Reached only for title, speed, bpm and rows, so anything that is not one of the first three is
// rows. Words come from whitespace splitting, so the title is a single word.
bool parseSetting(Parser& p, const std::vector<std::string>& words) {
    const std::string& key = words[0];
    if (words.size() != 2)
        return p.fail(key + " takes one value");
    if (key == "title") {
        if (words[1].size() > 20)
            return p.fail("the title has at most 20 characters");
        p.score.title = words[1];
        return true;
    }
    if (key == "speed")
        return parseInt(words[1], 1, 31, p.score.speed) || p.fail("speed is 1-31 ticks per row");
    if (key == "bpm")
        return parseInt(words[1], 32, 255, p.score.bpm) || p.fail("bpm is 32-255");
    return parseInt(words[1], 1, MaxRows, p.score.rows) || p.fail("rows is 1-256");
}

// Dispatches a line outside any pattern by its first word. A pattern line makes the following
// lines parse as channel lines until end.
bool parseTopLine(Parser& p, const std::vector<std::string>& words, bool& inPattern,
                  Pattern& pattern) {
    const std::string& key = words[0];
    if (key == "title" || key == "speed" || key == "bpm" || key == "rows")
        return parseSetting(p, words);
    if (key == "instrument")
        return parseInstrument(p, words);
    if (key == "channel")
        return parseChannel(p, words);
    if (key == "order")
        return parseOrder(p, words);
    if (key == "pattern") {
        inPattern = true;
        return startPattern(p, words, pattern);
    }
    return p.fail("unknown statement \"" + key + "\"");
}

}  // namespace

// Starts from an empty Score and reads line by line: comments are stripped, blank lines skipped,
// and lines between pattern and end go to parsePatternLine. The open pattern lives in a local and
// joins score.patterns only at end, which must stand alone on its line. The first failing line
// stops parsing and returns its message.
bool parseScore(const std::string& text, Score& score, std::string& error) {
    score = Score();
    Parser p{score, "", 0};
    std::istringstream in(text);
    std::string raw;
    bool inPattern = false;
    Pattern pattern;
    while (std::getline(in, raw)) {
        ++p.line;
        std::vector<std::string> words = splitWords(stripComment(raw));
        if (words.empty())
            continue;
        bool ok = true;
        if (!inPattern) {
            ok = parseTopLine(p, words, inPattern, pattern);
        } else if (words[0] == "end" && words.size() == 1) {
            score.patterns.push_back(pattern);
            inPattern = false;
        } else {
            ok = parsePatternLine(p, words, pattern);
        }
        if (!ok) {
            error = p.error;
            return false;
        }
    }
    ++p.line;
    if (inPattern)
        p.fail("pattern \"" + pattern.name + "\" has no end");
    else if (score.order.empty())
        p.fail("the score has no order");
    // Success simply means that no failure set a message.
    error = p.error;
    return error.empty();
}
