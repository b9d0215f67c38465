#pragma once

#include <SDL3/SDL_render.h>

#include <cstdint>
#include <string>

#include "brindle/sprites/sprite_definition.h"

struct VideoState;

// The video's sprite registry by name and id (see SpriteRegistry) and its textures.
std::int32_t sprite_index(const VideoState& video, const std::string& name);
const SpriteDefinition* sprite_at(const VideoState& video, std::int32_t id);
const SpriteDefinition* sprite_by_name(const VideoState& video, const std::string& name);
// The id of the name, given the next id and added to the names when new.
std::int32_t intern_sprite_name(VideoState& video, const std::string& name);
// The texture loaded for the sprite id, or null.
SDL_Texture* cached_texture(const VideoState& video, std::int32_t id);
// Destroys every loaded sprite texture.
void clear_texture_cache(VideoState& video);
