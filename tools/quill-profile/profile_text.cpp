// The profile text, one field a line:
//   stage N | x N | y N       (x and y in units, or "N tiles": N x 8192)
//   song N                    (the song a game loaded with the rules plays)
//   maxLife N | life N | currentWeapon N
//   equip N                   (printed in hexadecimal)
//   weapon SLOT ID LEVEL SPARE MAXAMMO AMMO   (slots 0-7; printed for slots
//                                              that hold anything)
//   flags N N ...             (set flags in increasing order, without the
//                              bits of the appearance and icon bytes)
//   appearance N | icon N     (the signed flag bytes 996 and 998)
// Blank lines and text after '#' are ignored. Numbers are decimal or 0x
// hexadecimal and fit in 32 bits.
#include "profile_text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

#include "script/flags.h"

namespace {

// Converts a position given in tiles: "x 3 tiles" becomes 24576 units.
const int32_t UnitsPerTile = 8192;
// The number of weapon slots: the "weapon" field accepts slots 0 to 7, and profileText walks the
// same range.
const int WeaponSlotCount = 8;

// A flag's byte is its index divided by 8. Flags 0..7 sit in byte 0, so a flag falls here when its
// byte is the appearance or icon byte. Those two bytes are written as whole numbers, so their bits
// are kept out of "flags" lines.
bool inNumberByte(uint32_t flag) {
    uint32_t byte = flag / 8;
    return byte == ProfileAppearanceByte || byte == ProfileIconByte;
}

// Cuts the line at the first '#' and splits it on whitespace. "stage 5 # town" gives {"stage",
// "5"}. A blank or comment-only line gives an empty vector, which the parser skips.
std::vector<std::string> wordsOf(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// A 32-bit number: decimal from -2147483648 to 2147483647, or 0x hexadecimal
// up to 0xFFFFFFFF.
bool parseNumber(const std::string& word, int32_t& value) {
    // A leading "0x" or "0X" with at least one digit after it selects base 16. Plain "0x" is too
    // short for that, so strtoll reads the "0" and then fails on the 'x'. Decimal is strict base
    // 10, so "010" is ten.
    if (word.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    if (hex) {
        unsigned long long v = std::strtoull(word.c_str() + 2, &end, 16);
        // strtoull would accept a sign and wrap "-1" to a huge value, so a sign after the prefix
        // is refused. The cast keeps the bit pattern, so 0xFFFFFFFF stores -1.
        if (errno != 0 || *end != '\0' || v > 0xFFFFFFFFull || word[2] == '-' || word[2] == '+')
            return false;
        value = int32_t(uint32_t(v));
        return true;
    }
    long long v = std::strtoll(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = int32_t(v);
    return true;
}

// Holds the record being filled, the last error message, the field names already given (every
// field except weapon may appear once), and the weapon slots already filled.
struct TextReader {
    ProfileRecord& record;
    std::string error;
    std::set<std::string> seen;
    std::set<int> slotsSeen;

    bool fail(const std::string& text) {
        error = text;
        return false;
    }

    bool number(const std::string& word, int32_t& value) {
        if (!parseNumber(word, value))
            return fail("\"" + word + "\" is not a 32-bit number");
        return true;
    }

    // "x 5" stores 5 units, while "x 5 tiles" multiplies in 64 bits before the range check. 262144
    // tiles gives 2^31 and is refused; -262144 gives exactly INT32_MIN and is kept.
    bool position(const std::vector<std::string>& w, int32_t& value) {
        if (w.size() == 2)
            return number(w[1], value);
        if (w.size() == 3 && (w[2] == "tiles" || w[2] == "tile")) {
            int32_t tiles = 0;
            if (!number(w[1], tiles))
                return false;
            long long units = (long long)tiles * UnitsPerTile;
            if (units < INT32_MIN || units > INT32_MAX)
                return fail(w[0] + " of " + w[1] + " tiles lies outside 32 bits");
            value = int32_t(units);
            return true;
        }
        return fail(w[0] + " takes a number, or a number and \"tiles\"");
    }

    bool single(const std::vector<std::string>& w, int32_t& value) {
        if (w.size() != 2)
            return fail(w[0] + " takes one number");
        return number(w[1], value);
    }

    // Accepts -128..127 and stores the value's two's-complement byte over all eight flags of that
    // byte: -1 stores 0xFF, and 5 stores 0x05.
    bool flagByte(const std::vector<std::string>& w, int index) {
        int32_t value = 0;
        if (!single(w, value))
            return false;
        if (value < -128 || value > 127)
            return fail(w[0] + " " + w[1] + " is outside -128..127");
        record.flags[size_t(index)] = uint8_t(int8_t(value));
        return true;
    }

    // All six numbers are parsed before the slot is checked, so a malformed number is reported
    // ahead of a bad slot. slotsSeen refuses a second line for the same slot.
    bool weapon(const std::vector<std::string>& w) {
        if (w.size() != 7)
            return fail("weapon takes a slot and five numbers: id level spare maxAmmo ammo");
        int32_t values[6];
        for (int i = 0; i < 6; ++i)
            if (!number(w[size_t(i) + 1], values[i]))
                return false;
        if (values[0] < 0 || values[0] >= WeaponSlotCount)
            return fail("weapon slot " + w[1] + " is outside 0..7");
        if (!slotsSeen.insert(values[0]).second)
            return fail("weapon slot " + w[1] + " is given twice");
        record.weapons[values[0]] = WeaponSlot{values[1], values[2], values[3], values[4], values[5]};
        return true;
    }

    // Sets each listed flag by OR, so repeating a number is harmless. Flag 13 sets bit 5 of byte
    // 1. A bare "flags" line is accepted and sets nothing.
    bool flagList(const std::vector<std::string>& w) {
        for (size_t i = 1; i < w.size(); ++i) {
            int32_t flag = 0;
            if (!number(w[i], flag))
                return false;
            if (flag < 0 || uint32_t(flag) >= FlagCount)
                return fail("flag " + w[i] + " is outside 0..7999");
            if (inNumberByte(uint32_t(flag)))
                return fail("flag " + w[i] + " lies in the " +
                            (flag / 8 == ProfileAppearanceByte ? "appearance" : "icon") +
                            " byte; give that byte's number instead");
            record.flags[size_t(flag) / 8] |= uint8_t(1u << (flag % 8));
        }
        return true;
    }

    // The duplicate check runs before dispatch, so an unknown key is rejected as unknown on its
    // first use and as given twice on its second.
    bool line(const std::vector<std::string>& w) {
        const std::string& key = w[0];
        bool repeatable = key == "weapon";
        if (!repeatable && !seen.insert(key).second)
            return fail(key + " is given twice");
        if (key == "stage") return single(w, record.stage);
        if (key == "song") return single(w, record.song);
        if (key == "x") return position(w, record.x);
        if (key == "y") return position(w, record.y);
        if (key == "maxLife") return single(w, record.maxLife);
        if (key == "life") return single(w, record.life);
        if (key == "currentWeapon") return single(w, record.currentWeapon);
        if (key == "equip") return single(w, record.equip);
        if (key == "weapon") return weapon(w);
        if (key == "flags") return flagList(w);
        if (key == "appearance") return flagByte(w, ProfileAppearanceByte);
        if (key == "icon") return flagByte(w, ProfileIconByte);
        return fail("unknown field \"" + key + "\"");
    }
};

}  // namespace

// Writes the fields in a fixed order. A weapon slot is skipped only when all five of its numbers
// are zero. The flag loop also stops at the end of r.flags, so a shorter vector prints fewer flags
// and never reads past its end.
std::string profileText(const ProfileRecord& r) {
    std::ostringstream out;
    out << "stage " << r.stage << "\n";
    out << "song " << r.song << "\n";
    out << "x " << r.x << "\n";
    out << "y " << r.y << "\n";
    out << "maxLife " << r.maxLife << "\n";
    out << "life " << r.life << "\n";
    out << "currentWeapon " << r.currentWeapon << "\n";
    char equip[16];
    // Equip is written as uppercase hexadecimal (e.g. 0x1A), which parseNumber's hex branch reads
    // back to the same 32 bits.
    std::snprintf(equip, sizeof equip, "0x%X", uint32_t(r.equip));
    out << "equip " << equip << "\n";
    for (int s = 0; s < WeaponSlotCount; ++s) {
        const WeaponSlot& w = r.weapons[s];
        if (w.weaponId == 0 && w.level == 0 && w.spare == 0 && w.maxAmmo == 0 && w.ammo == 0)
            continue;
        out << "weapon " << s << " " << w.weaponId << " " << w.level << " " << w.spare << " "
            << w.maxAmmo << " " << w.ammo << "\n";
    }
    out << "flags";
    for (uint32_t flag = 0; flag < FlagCount && flag / 8 < r.flags.size(); ++flag) {
        if (!inNumberByte(flag) && (r.flags[flag / 8] >> (flag % 8) & 1))
            out << " " << flag;
    }
    out << "\n";
    // The two special bytes go out as numbers through profileFlagByte rather than as flag bits,
    // matching the appearance and icon fields that flagByte parses.
    out << "appearance " << profileFlagByte(r, ProfileAppearanceByte) << "\n";
    out << "icon " << profileFlagByte(r, ProfileIconByte) << "\n";
    return out.str();
}

// Resets the record, marks it present and zeroes FlagBytes flag bytes before any line is read, so
// fields that are not given come out zero. Lines are counted including blank ones, and a trailing
// '\r' is removed so CRLF text parses. The first bad line stops the parse and leaves the record
// partly filled.
bool parseProfileText(const std::string& text, ProfileRecord& record, std::string& error) {
    record = ProfileRecord();
    record.present = 1;
    record.flags.assign(FlagBytes, 0);
    TextReader reader{record, "", {}, {}};
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        std::vector<std::string> words = wordsOf(raw);
        if (words.empty())
            continue;
        if (!reader.line(words)) {
            error = "line " + std::to_string(number) + ": " + reader.error;
            return false;
        }
    }
    return true;
}
