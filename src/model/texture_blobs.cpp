/*
 * Splits a texture load in two: the read fills a blob from its pack without touching renderer or
 * cache, and the upload makes the texture from the blob's own bytes and caches its id. Empty bytes
 * are how the first step tells the second that nothing was found.
 */
#include "model/texture_blobs.h"

#include <cstdio>
#include <span>
#include <string>

#include <SDL3/SDL_log.h>

#include "model/texture_format_code.h"
#include "packs/pack_file.h"
#include "packs/pack_format.h"
#include "render/renderer_textures.h"

void texture_blob_read(TextureBlob& blob)
{
    // Cleared before the early returns, so a reused blob can't upload the bytes of its previous
    // texture.
    blob.bytes.clear();
    if (blob.pack == nullptr)
        return;
    const PackEntryRecord* entry = pack_file_find_by_name(*blob.pack, pack_kind_texture, blob.name);
    if (entry == nullptr)
        return;
    blob.format = texture_format_code(entry->kind_words[0]);
    blob.width = entry->kind_words[1];
    blob.height = entry->kind_words[2];
    blob.levels = entry->kind_words[3];
    const std::uint8_t* data = pack_file_entry_data(*blob.pack, *entry);
    blob.bytes.assign(data, data + entry->data_size);
}

std::int32_t texture_from_blob(Renderer& renderer, SceneTextureCache& cache, const TextureBlob& blob)
{
    if (blob.name.empty())
        return -1;
    // The cached id wins over the blob's bytes, even when it is a -1 left by an earlier failure.
    if (auto found = cache.ids.find(blob.name); found != cache.ids.end())
        return found->second;
    std::int32_t id = -1;
    if (!blob.bytes.empty())
        id = renderer_create_texture_levels(renderer, blob.format, std::int32_t(blob.width),
                                            std::int32_t(blob.height), std::int32_t(blob.levels),
                                            std::span<const std::uint8_t>(blob.bytes));
    if (id < 0) {
        id = -1;
        SDL_Log("texture: no %s in pack %s", blob.name.c_str(),
                blob.pack != nullptr ? blob.pack->path.c_str() : "(none)");
    }
    // Shares the cache with scene_texture_get, so a later lookup by this name gets the same id or
    // the same -1.
    cache.ids.insert_or_assign(blob.name, id);
    return id;
}
