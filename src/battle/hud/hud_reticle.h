#pragma once

#include <array>
#include <cstdint>

struct Ui;
struct World;

namespace hud {

struct HudLockBox;
struct HudState;
struct HudViewFrame;

// The aiming part of fighter draw_view's HUD: reticle, sight, look marker, threat ring,
// lock area and lock boxes.
void hud_draw_reticle(const HudState& hud, Ui& ui, const World& world, const HudViewFrame& frame);
// Four corner pieces framing a rectangle of half size (hx, hy) around the normalised
// point, pulled in by half a sprite plus margin virtual pixels.
void hud_draw_corners(Ui& ui, const HudViewFrame& frame, std::int32_t sprite, std::array<float, 2> point,
                      float hx, float hy, float margin);
// A lock box's four corners; nothing without a target.
void hud_draw_lock_box(Ui& ui, const HudViewFrame& frame, const HudLockBox& box, std::int32_t sprite);
// Arrows to nearby fighters off the screen, name plates over nearby ones on it, the ring
// centre and its four marks, lit while a fighter in action is close.
void hud_draw_threat_ring(const HudState& hud, Ui& ui, const World& world, const HudViewFrame& frame);

// The look marker's offset, in normalised units, for look angles (ax, ay) in radians:
// held at its value for 1.4 beyond that.
std::array<float, 2> hud_look_offset(float ax, float ay);
// The sum of two 32-bit heading angles in 16.16 radians.
std::int32_t hud_heading_radians(std::uint32_t a, std::uint32_t b);

} // namespace hud
