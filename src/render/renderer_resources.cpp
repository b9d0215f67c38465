#include "render/renderer_resources.h"

#include "render/renderer_core.h"

// Nothing batches sprites yet, so none of their objects exist.

void sprite_batcher_destroy(RendererCore& core)
{
    (void)core;
}
