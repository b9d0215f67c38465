/*
 * Connects a video's sprite registry to the textures loaded for it. Names resolve to ids through
 * the registry, and an id is both the position in the definitions and the key in the texture map.
 * reload_textures fills that map from the definitions' image paths, so definitions must be loaded
 * before it is called.
 */
#include "brindle/video/sprite_cache.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_log.h>
#include <SDL3_image/SDL_image.h>

#include <cstdio>

#include "brindle/core/brindle_context.h"

std::int32_t sprite_index(const VideoState& video, const std::string& name)
{
    return sprite_index_of(video.sprites, name);
}

const SpriteDefinition* sprite_at(const VideoState& video, std::int32_t id)
{
    return sprite_at(video.sprites, id);
}

const SpriteDefinition* sprite_by_name(const VideoState& video, const std::string& name)
{
    return sprite_at(video.sprites, sprite_index_of(video.sprites, name));
}

std::int32_t intern_sprite_name(VideoState& video, const std::string& name)
{
    return sprite_id(video.sprites, name);
}

SDL_Texture* cached_texture(const VideoState& video, std::int32_t id)
{
    // Looks up with find, so asking for an unloaded id adds no empty entry.
    const auto it = video.textures.find(id);
    return it == video.textures.end() ? nullptr : it->second;
}

// Call this while the renderer that made the textures still exists.
void clear_texture_cache(VideoState& video)
{
    for (const auto& [id, texture] : video.textures)
        SDL_DestroyTexture(texture);
    video.textures.clear();
}

void BrindleContext::set_sprites(const std::vector<std::string>& names)
{
    if (VideoState* video = this->video())
        set_sprite_names(video->sprites, names);
}

void BrindleContext::load_sprites(const std::vector<SpriteDefinition>& store)
{
    if (VideoState* video = this->video())
        merge_sprite_definitions(video->sprites, store);
}

bool BrindleContext::reload_textures()
{
    VideoState* video = this->video();
    if (video == nullptr || video->renderer == nullptr)
        return false;
    const std::size_t count = video->sprites.definitions.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& path = video->sprites.definitions[i].image;
        if (path.empty())
            continue;
        SDL_Texture* texture = IMG_LoadTexture(video->renderer, path.c_str());
        if (texture == nullptr) {
            SDL_Log("IMG_LoadTexture failed for %s: %s", path.c_str(), SDL_GetError());
            // A failed load skips this sprite only; a texture loaded for it earlier stays in use,
            // and the function still returns true.
            continue;
        }
        SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_NEAREST);
        // A new id gets a null slot here, while a reloaded one yields its old texture, which is
        // destroyed before being replaced.
        SDL_Texture*& slot = video->textures[static_cast<std::int32_t>(i)];
        if (slot != nullptr)
            SDL_DestroyTexture(slot);
        slot = texture;
    }
    return true;
}
