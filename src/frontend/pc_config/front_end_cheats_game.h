#pragma once

#include "frontend/pc_config/cheats_game.h"

struct FrontEnd;

// The story game as the PC CONFIG cheats page sees it. The front end does not load a game
// record yet, so the page stays closed.
CheatsGame front_end_cheats_game(FrontEnd& front_end);
