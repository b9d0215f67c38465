#pragma once

struct RendererCore;

// The sprite batcher and its GPU objects.
void sprite_batcher_destroy(RendererCore& core);
