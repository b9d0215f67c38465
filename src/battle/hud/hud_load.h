#pragma once

#include <string>

struct Ui;
struct World;

namespace hud {

struct HudState;

// Reads the layout tables of "ui/layouts/hud.sexp" and "ui/layouts/battle.sexp" into the
// HUD's layout, then the identity tables; false with the failed read's error.
bool hud_tables_load(HudState& hud, Ui& ui, std::string& error);

// Sets the HUD up for a fight of `world`: the tables on the first success, the texture
// sets, the fighters' gauges, the per-fight fields, the bark state and the bark table.
// False only when the tables had to be read and one failed; a missing bark table prints
// a "hud: " line and the fight runs without barks.
bool hud_load(HudState& hud, Ui& ui, const World& world, std::string& error);

} // namespace hud
