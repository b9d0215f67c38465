#pragma once

struct RendererCore;

// The built-in textures and buffers of the screen passes (start-up).
bool builtin_resources_create(RendererCore& core);
