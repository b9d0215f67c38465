/*
 * Overwrites every field of the lamp at the cursor; the modulo keeps the next index inside the
 * array.
 */
#include "battle/effects/fx_lamps.h"

#include "battle/effects/fx_state.h"

void fx_lamp_add(FxState& fx, const Vec3f& point, std::uint32_t colour, float radius)
{
    FxLamp& lamp = fx.lamps[std::size_t(fx.lamp_next)];
    lamp.position = point;
    lamp.colour = colour;
    lamp.radius = radius;
    lamp.on = true;
    fx.lamp_next = (fx.lamp_next + 1) % FxState::kLamps;
}
