#include "render/renderer_resources.h"

#include "render/renderer_core.h"

// Nothing draws the screen passes yet, so none of their objects exist.

bool builtin_resources_create(RendererCore& core)
{
    (void)core;
    return true;
}
