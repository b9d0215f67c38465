#pragma once

#include <cstdint>

struct Renderer;

// Meshes and textures made from now on carry this group tag (0 none).
void renderer_set_mode(Renderer& renderer, std::int32_t group);
// Frees every mesh and texture tagged with group and clears their tags; 0 does nothing.
void renderer_release_texture(Renderer& renderer, std::int32_t group);
