#pragma once

#include <array>

struct Ui;
struct World;

namespace hud {

struct HudState;
struct HudView;
struct HudViewFrame;

// The one-view HUD of a frame: the single view's fighter, the shared panels, the barks.
void hud_draw(HudState& hud, Ui& ui, const World& world, const HudView& view, float blend);
// One view of a split screen, for fighter slot.
void hud_view_draw(HudState& hud, Ui& ui, const World& world, const HudView& view, int slot, float blend);
// After all views of a split screen: the shared panels and the barks.
void hud_view_panel_draw(HudState& hud, Ui& ui, const World& world, float blend);
// Fighter slot's HUD in its view.
void hud_draw_fighter_view(HudState& hud, Ui& ui, const World& world, const HudView& view, int slot,
                           float blend);
// The frame that places a view's HUD, before its sway.
HudViewFrame hud_view_frame(const HudState& hud, const HudView& view, float blend);
// The fixed frame of the shared panels.
HudViewFrame hud_shared_frame(float blend);
// The screen offset, in normalised units, that camera tilt and shake give slot's view.
std::array<float, 2> hud_sway_offset(const World& world, int slot, float sway);
// The start signal, the fade bars, the banner and the versus overlay with its quit box.
void hud_draw_shared(HudState& hud, Ui& ui, const World& world, const HudViewFrame& frame);
// Slot's name plate with its durability bar, around (x, y).
void hud_draw_name_plate(const HudState& hud, Ui& ui, const World& world, int slot, float x, float y);
// The running bark's drawing, as it was drawn.
void hud_draw_barks(const HudState& hud, Ui& ui);

} // namespace hud
