#pragma once

struct Ui;
struct World;

namespace hud {

struct HudState;

// After a step: the step's ranker defeats start their barks, one fighter's bark may be
// chosen from the triggers the step raised, and the running bark advances on odd steps.
// Draws only from the HUD's own bark random state.
void bark_events_update(HudState& hud, Ui& ui, const World& world);

} // namespace hud
