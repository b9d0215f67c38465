/*
 * Copies each player's double-tap-step setting into the World's flag for that seat, as 1 or 0; a
 * seat without game settings counts as on.
 */
#include "pc/double_tap_step.h"

#include "brindle/brindle.h"
#include "brindle/players/player_settings_view.h"
#include "world/world.h"

void double_tap_step_on(World& world, BrindleHandle& framework)
{
    BrindleContext& context = brindle_context(framework);
    for (int seat = 0; seat < World::kSeats; ++seat) {
        const PlayerSettingsView view = resolve_player_settings(context, seat);
        const bool on =
            view.game_settings == nullptr || view.game_settings->get_int(kDoubleTapStepKey, 1) != 0;
        world.player_controls[seat] = on ? 1 : 0;
    }
}
