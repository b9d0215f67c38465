#include "render/renderer_resources.h"

#include "render/renderer_core.h"

// Nothing draws the screen passes, resumes a scene, rewrites resources per frame or batches
// sprites yet, so none of their objects exist.

bool builtin_resources_create(RendererCore& core)
{
    (void)core;
    return true;
}

bool frame_staging_create(RendererCore& core)
{
    (void)core;
    return true;
}

void frame_staging_destroy(RendererCore& core)
{
    (void)core;
}

bool vk_create_resume_target(RendererCore& core)
{
    (void)core;
    return true;
}

void vk_destroy_resume_target(RendererCore& core)
{
    (void)core;
}

void renderer_destroy_released(RendererCore& core)
{
    (void)core;
}

void sprite_batcher_destroy(RendererCore& core)
{
    (void)core;
}
