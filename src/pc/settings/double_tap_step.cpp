/*
 * Copies each seat's double-tap setting into the World as 0 or 1, so any nonzero number, even a
 * negative one, counts as on.
 */
#include "pc/settings/double_tap_step.h"

#include "pc/settings/game_settings.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kDoubleTapStepDefault = 1;

} // namespace

void double_tap_step_on(World& world, BrindleHandle& framework)
{
    for (std::int32_t seat = 0; seat < World::kSeats; ++seat) {
        const std::int32_t value =
            player_setting_int(framework, seat, kDoubleTapStepKey, kDoubleTapStepDefault);
        world.player_controls[seat] = value != 0 ? 1 : 0;
    }
}
