#include "save/new_game_state.h"

#include "tables/schedule_tables.h"
#include "tables/story_operations.h"
#include "world/flow/rumble_entries.h"
#include "world/game_state/game_state_reset.h"
#include "world/world.h"

void new_game_state(World& world, const ScheduleTables& tables)
{
    story_reset(world.story, tables);
    // A fresh World holds zero divisors, which a save of it would carry and its reader
    // refuse: a new game plays by the retail rules.
    world.story.rules = CheatRules{0, 0, 1, 1, 1};
    reset_garages(world.garages);
    reset_options(world.profile);
    for (RumbleContext& context : world.rumble)
        reset_rumble_context(context);
    seat_apply_button_config(world, 0);
}

void seat_apply_button_config(World& world, std::int32_t seat)
{
    if (seat < 0 || seat >= World::kSeats)
        return;
    world.player_buttons[seat] = world.profile.buttons;
}
