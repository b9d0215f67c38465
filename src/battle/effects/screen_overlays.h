#pragma once

#include <cstdint>

struct FxState;

// Queues count screen overlays of queue at position, moving at speed.
void overlay_queue_add(FxState& fx, std::int32_t count, std::uint32_t queue, float position, float speed);

// One update of the screen overlays and the lens flare.
void screen_overlays_update(FxState& fx);
