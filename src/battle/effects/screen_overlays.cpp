#include "battle/effects/screen_overlays.h"

// Not built yet: nothing moves.

void overlay_queue_add(FxState& fx, std::int32_t count, std::uint32_t queue, float position, float speed)
{
    (void)fx;
    (void)count;
    (void)queue;
    (void)position;
    (void)speed;
}

void screen_overlays_update(FxState& fx)
{
    (void)fx;
}
