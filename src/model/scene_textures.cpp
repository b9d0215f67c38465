/*
 * Resolves texture names to renderer ids through a cache that is filled from the pack in use.
 * Lookups by number and the preload both end in the lookup by name, so a texture is made and
 * cached in one place. The cache's pack pointer is shared state: it decides where a missing name
 * is read, and the preload swaps it for the length of its call.
 */
#include "model/scene_textures.h"

#include <cstdio>
#include <span>
#include <string>

#include <SDL3/SDL_log.h>

#include "model/texture_format_code.h"
#include "packs/pack_file.h"
#include "packs/pack_format.h"
#include "render/renderer_textures.h"

namespace {

// What the pack's texture entry of that name makes; -1 without one or on a refusal.
std::int32_t texture_from_pack(Renderer& renderer, const PackFile& pack, std::string_view name)
{
    const PackEntryRecord* entry = pack_file_find_by_name(pack, pack_kind_texture, name);
    if (entry == nullptr)
        return -1;
    const std::uint8_t* data = pack_file_entry_data(pack, *entry);
    if (data == nullptr)
        return -1;
    const std::int32_t id = renderer_create_texture_levels(
        renderer, texture_format_code(entry->kind_words[0]), std::int32_t(entry->kind_words[1]),
        std::int32_t(entry->kind_words[2]), std::int32_t(entry->kind_words[3]),
        std::span<const std::uint8_t>(data, std::size_t(entry->data_size)));
    // Folds each negative result into -1, the one failure value the cache stores.
    return id >= 0 ? id : -1;
}

} // namespace

std::int32_t scene_texture_get(Renderer& renderer, SceneTextureCache& cache, std::string_view name)
{
    if (name.empty())
        return -1;
    if (auto found = cache.ids.find(name); found != cache.ids.end())
        return found->second;
    // With no pack in use the name fails as well, and that -1 is cached: setting a pack afterwards
    // doesn't bring the name back unless its entry is removed.
    const std::int32_t id = cache.pack != nullptr ? texture_from_pack(renderer, *cache.pack, name) : -1;
    if (id < 0) {
        const std::string text(name);
        SDL_Log("texture: no %s in pack %s", text.c_str(),
                cache.pack != nullptr ? cache.pack->path.c_str() : "(none)");
    }
    // Failures are stored too, which is what keeps the message above to one per name.
    cache.ids.insert_or_assign(std::string(name), id);
    return id;
}

std::int32_t scene_texture_by_id(Renderer& renderer, SceneTextureCache& cache, const TextureNameMap& map,
                                 std::int32_t number)
{
    const auto found = map.find(number);
    if (found == map.end())
        return -1;
    return scene_texture_get(renderer, cache, found->second);
}

void scene_textures_preload(Renderer& renderer, SceneTextureCache& cache, const TextureNameMap& map,
                            const PackFile& pack)
{
    const PackFile* before = cache.pack;
    cache.pack = &pack;
    for (const auto& [number, name] : map) {
        // The pack is asked first because scene_texture_get would log an absent name and cache it
        // as -1, blocking a later load from another pack. Two numbers with the same name cost one
        // upload, as the second finds it cached.
        if (cache.ids.find(name) != cache.ids.end() ||
            pack_file_find_by_name(pack, pack_kind_texture, name) == nullptr)
            continue;
        scene_texture_get(renderer, cache, name);
    }
    // The argument may be closed after the call, so the cache must not keep pointing at it.
    cache.pack = before;
}
