/*
 * Copies one catalogue texture set's file paths into the map of texture indexes in use.
 */
#include "story/textures_in_use.h"

#include <limits>

#include "story/image_catalogue.h"

bool texture_set_use(TexturesInUse& in_use, const ImageCatalogue& catalogue, std::int32_t set,
                     std::int32_t first_slot)
{
    const auto found = catalogue.texture_sets.find(set);
    if (found == catalogue.texture_sets.end()) {
        return false;
    }
    const TextureSet& texture_set = found->second;
    const std::int64_t first = first_slot < 0 ? texture_set.first_slot : first_slot;
    for (std::size_t i = 0; i < texture_set.files.size(); ++i) {
        // The sum is 64-bit so it can't wrap: from 2147483646, two files fit and the third ends
        // the loop.
        const std::int64_t key = first + std::int64_t(i);
        if (key > std::numeric_limits<std::int32_t>::max()) {
            break;
        }
        in_use[std::int32_t(key)] = texture_set.files[i];
    }
    return true;
}
