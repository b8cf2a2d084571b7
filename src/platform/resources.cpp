// The table of embedded resources. The bytes themselves come from
// resource_data.S, which includes the files built from assets/ at build time.
#include "platform/resources.h"

#include <cstring>

extern "C" {
// Each song is a pair of symbols: its first byte and the address just past its last, so the size
// is End minus start.
extern const uint8_t quillSongVanilla[];
extern const uint8_t quillSongVanillaEnd[];
extern const uint8_t quillSongNine[];
extern const uint8_t quillSongNineEnd[];
extern const uint8_t quillSongSteel[];
extern const uint8_t quillSongSteelEnd[];
extern const uint8_t quillSongMimi[];
extern const uint8_t quillSongMimiEnd[];
}

namespace {

// The table is a function-local static built on the first call; count receives its number of
// entries, four here.
const Resource* resourceTable(size_t* count) {
    static const Resource table[] = {
        {"PTCOP", "VANILLA", quillSongVanilla, size_t(quillSongVanillaEnd - quillSongVanilla)},
        {"PTCOP", "NINE", quillSongNine, size_t(quillSongNineEnd - quillSongNine)},
        {"PTCOP", "STEEL", quillSongSteel, size_t(quillSongSteelEnd - quillSongSteel)},
        {"PTCOP", "MIMI", quillSongMimi, size_t(quillSongMimiEnd - quillSongMimi)},
    };
    *count = sizeof table / sizeof table[0];
    return table;
}

}  // namespace

// A linear search in which both type and name must match exactly and case-sensitively; a null type
// or name returns null before strcmp sees it. With duplicate entries the first one wins.
const Resource* findResource(const char* type, const char* name) {
    if (!type || !name)
        return nullptr;
    size_t count = 0;
    const Resource* table = resourceTable(&count);
    for (size_t i = 0; i < count; ++i) {
        if (std::strcmp(table[i].type, type) == 0 && std::strcmp(table[i].name, name) == 0)
            return &table[i];
    }
    // No entry matched both strings.
    return nullptr;
}
