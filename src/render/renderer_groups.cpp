#include "render/renderer_groups.h"

#include "render/renderer.h"

void renderer_set_mode(Renderer& renderer, std::int32_t group)
{
    renderer.group_tag = group;
}

// Nothing is tagged yet: the renderer makes no fight meshes or textures of its own.
void renderer_release_texture(Renderer& renderer, std::int32_t group)
{
    (void)renderer;
    (void)group;
}
