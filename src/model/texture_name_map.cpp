/*
 * Expands the manifest's texture sets into a lookup from texture number to PNG name, one entry per
 * slot. Adding relies on emplace refusing a key already present, so the order in which sets are
 * added decides which set names a shared number.
 */
#include "model/texture_name_map.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace {

constexpr std::string_view kTextureSetKind = "texture-set";

} // namespace

void texture_set_names_add(TextureNameMap& map, const ManifestEntry& set)
{
    // Numbers past the int32 range name nothing.
    const std::int64_t end =
        std::min<std::int64_t>(std::int64_t(set.first_slot) + set.slot_count,
                               std::numeric_limits<std::int32_t>::max() + std::int64_t(1));
    for (std::int64_t number = set.first_slot; number < end; ++number) {
        const std::int64_t index = number - set.first_slot;
        // A set with first_slot 40 and slot_count 12 gives 40 "/00.png" up to 51 "/11.png".
        map.emplace(std::int32_t(number),
                    set.dir + (index < 10 ? "/0" : "/") + std::to_string(index) + ".png");
    }
}

void texture_name_map_fill(TextureNameMap& map, const AssetManifest& manifest,
                           const std::vector<std::int32_t>& ids)
{
    map.clear();
    for (std::int32_t id : ids) {
        auto found = manifest.find(id);
        if (found != manifest.end() && found->second.kind == kTextureSetKind)
            texture_set_names_add(map, found->second);
    }
    // Passes over the listed sets again, harmlessly, as their numbers are taken.
    for (const auto& [id, entry] : manifest) {
        if (entry.kind == kTextureSetKind && entry.first_slot >= 0)
            texture_set_names_add(map, entry);
    }
}
