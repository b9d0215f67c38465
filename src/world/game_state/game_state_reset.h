#pragma once

#include "world/fighter/player_buttons.h"
#include "world/game_state/garages.h"
#include "world/game_state/pilot_profile.h"

// The empty states of the saved records, as a new game starts them.

// Every owned slot and build empty, garages 0 to 2 open, none selected; colour 0 and
// sticker 205, which every build starts with, owned.
void reset_garages(Garages& garages);
// The default pilot name, zero records (the shortest battle at its maximum), song 77
// alone in playlist 0, empty names and shop stock, camera view 1, the default buttons.
void reset_options(PilotProfile& profile);
// The story's button configuration of a new game.
PlayerButtons default_player_buttons();
