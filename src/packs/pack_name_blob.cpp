/*
 * Stores each distinct name once, so records with equal names share one offset.
 */
#include "packs/pack_name_blob.h"

std::uint32_t pack_name_intern(PackNameBlob& blob, std::string_view name)
{
    if (name.empty()) {
        return 0;
    }
    if (auto found = blob.offsets.find(name); found != blob.offsets.end()) {
        return found->second;
    }
    // Taken before appending: "ab" goes first at 1, the next name at 4.
    auto offset = static_cast<std::uint32_t>(blob.bytes.size());
    blob.bytes.append(name);
    blob.bytes.push_back('\0');
    blob.offsets.emplace(std::string(name), offset);
    return offset;
}
