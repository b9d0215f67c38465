#pragma once

#include <cstdint>

#include "model/scene_texture_cache.h"
#include "model/texture_blob.h"

struct Renderer;

// Empties the blob's bytes, then copies format, size, levels and the whole mip chain of its
// pack's texture entry of its name; nothing more without a pack or such an entry.
void texture_blob_read(TextureBlob& blob);
// The cached id of the blob's name, else the texture made from its bytes and cached; an
// empty name is -1. No bytes or a refusal prints "texture: no %s in pack %s" and caches -1.
std::int32_t texture_from_blob(Renderer& renderer, SceneTextureCache& cache, const TextureBlob& blob);
