/*
 * Builds a CheatsGame whose schedule points into front_end, which must therefore outlive it.
 */
#include "frontend/front_end_cheats_game.h"

#include "frontend/front_end.h"

CheatsGame front_end_cheats_game(FrontEnd& front_end)
{
    CheatsGame game;
    game.in_fight = front_end.fight;
    game.schedule = &front_end.schedule;
    return game;
}
