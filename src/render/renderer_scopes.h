#pragma once

#include <cstdint>

#include "render/resource_scope.h"

struct Renderer;

// Meshes and textures made from now on carry this scope; callers set it back to
// kScopePermanent after their loading. Nothing happens on a renderer that was never started.
void renderer_set_scope(Renderer& renderer, std::int32_t scope);
// Releases every mesh and texture of the scope; kScopePermanent releases nothing and texture
// 0 survives every release. Their GPU objects go once the frame in flight is done with them.
void renderer_release_scope(Renderer& renderer, std::int32_t scope);
