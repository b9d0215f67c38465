#pragma once

#include <cstdint>
#include <string_view>

#include "model/scene_texture_cache.h"
#include "model/texture_name_map.h"

struct PackFile;
struct Renderer;

// The texture id of a name: the cached one, else made from the cache's pack in use and
// cached. An empty name is -1 and caches nothing; a name the pack lacks or the renderer
// refuses prints "texture: no %s in pack %s" once and is -1 from then on.
std::int32_t scene_texture_get(Renderer& renderer, SceneTextureCache& cache, std::string_view name);
// scene_texture_get of the map's name for number; -1 for a number the map does not name.
std::int32_t scene_texture_by_id(Renderer& renderer, SceneTextureCache& cache, const TextureNameMap& map,
                                 std::int32_t number);
// Makes every texture the map names that pack holds and the cache lacks, reading from pack
// for the call; the pack in use before is restored.
void scene_textures_preload(Renderer& renderer, SceneTextureCache& cache, const TextureNameMap& map,
                            const PackFile& pack);
