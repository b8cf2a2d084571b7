// Fuzz target for the entity info file: any text parses without a crash, the
// table never grows past the largest accepted kind, and the tree keeps All/All
// first with every listed kind inside the table. The kind limit is lowered so
// that each run stays fast; the limit itself works the same at any value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/entity_info.h"

const uint32_t FuzzMaxKind = 1023;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t problems = 0;
    EntityInfoSet set = parseEntityInfo(reinterpret_cast<const char*>(data), size,
                                        [&](int, const std::string&) { ++problems; }, FuzzMaxKind);
    if (set.table.size() < 361 || set.table.size() > size_t(FuzzMaxKind) + 1)
        std::abort();
    if (set.categories.empty() || set.categories[0].name != "All" ||
        set.categories[0].subcategories.empty() || set.categories[0].subcategories[0].name != "All")
        std::abort();
    for (const EntityCategory& category : set.categories) {
        if (category.name.size() > EntityCategoryNameLimit)
            std::abort();
        for (const EntitySubcategory& sub : category.subcategories) {
            if (sub.name.size() > EntityCategoryNameLimit)
                std::abort();
            for (uint32_t kind : sub.kinds)
                if (kind >= set.table.size())
                    std::abort();
        }
    }
    // At most three separators per "#" and one problem per category word.
    if (problems > 4 * size)
        std::abort();
    return 0;
}
