#pragma once

#include "frontend/pc_config/options_item_text.h"

struct CheatsGame;

// Whether the cheats page may open: a story game is loaded, no fight runs and OPTIONS was
// not opened from the title screen.
bool cheats_available(const CheatsGame& game);
// The text of a CHEATS row; empty without a game or past row 9.
OptionsItemText cheats_page_draw(const CheatsGame& game, int row);
// A pressed on a row; true when the game changed (it is then cheated for good).
bool cheats_log_use(CheatsGame& game, int row);
// Left (-1) or right (+1) on a rule's row; true when a rule changed.
bool cheats_item_change(CheatsGame& game, int row, int direction);
