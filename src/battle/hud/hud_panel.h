#pragma once

struct Ui;
struct World;

namespace hud {

struct HudState;
struct HudViewFrame;

// Fighter slot draw_view's weapon slots, warnings and, with one view, its readout lines,
// counters and clock; in cockpit view its rows become cockpit quads instead.
void hud_draw_panel(HudState& hud, Ui& ui, const World& world, const HudViewFrame& frame);

} // namespace hud
