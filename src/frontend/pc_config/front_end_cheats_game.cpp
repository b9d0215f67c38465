/*
 * Collects the front end's state for the cheats page as pointers into it, so the result must not
 * outlive front_end.
 */
#include "frontend/pc_config/front_end_cheats_game.h"

#include "frontend/front_end.h"
#include "frontend/state_id.h"
#include "world/world.h"

CheatsGame front_end_cheats_game(FrontEnd& front_end)
{
    // world keeps its null default, which makes cheats_available return false.
    CheatsGame game;
    game.in_fight = front_end.fight.live || front_end.options.in_fight;
    game.from_title = front_end.previous_state == state_number(StateId::kTitle);
    game.schedule = &front_end.schedule;
    game.jukebox = &front_end.jukebox;
    if (front_end.world != nullptr)
        game.music = &front_end.world->profile.music;
    return game;
}
