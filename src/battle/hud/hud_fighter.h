#pragma once

#include <array>
#include <cstdint>

#include "battle/hud/hud_lock_box.h"
#include "battle/hud/hud_readout_line.h"

namespace hud {

inline constexpr int kHudWeaponSlots = 4;
inline constexpr int kReadoutLines = 8;
inline constexpr int kHudLockBoxes = 24;
inline constexpr int kHudFighterSlots = 6;

// What the HUD shows of one fighter slot, moved on once per simulation step. The initial
// values are the slot's start values, which hud_load gives back at every fight start.
struct HudFighter {
    using Point = std::array<float, 2>;

    // Durability gauge, in durability units; timers and spans in steps.
    std::int32_t durability_shown = 0;
    std::int32_t durability_from = 0;
    std::int32_t durability_target = 0;
    float durability_timer = 0.0f;
    float durability_span = 0.0f;
    // Points gauge.
    std::int32_t points_shown = 0;
    std::int32_t points_from = 0;
    std::int32_t points_target = 0;
    float points_timer = 0.0f;
    float points_span = 0.0f;
    // Weapon gauges, one per weapon part slot, in its ammunition units.
    std::array<float, kHudWeaponSlots> weapon_shown{};
    std::array<float, kHudWeaponSlots> weapon_from{};
    std::array<float, kHudWeaponSlots> weapon_timer{};
    // Readout: messages waiting, then the lines shown (line 0 the newest).
    std::array<HudReadoutLine, kReadoutLines> readout_queue{};
    std::array<HudReadoutLine, kReadoutLines> readout_lines{};
    std::int32_t readout_queue_count = 0;
    float readout_scroll = 0.0f; // pixels
    float readout_scroll_prev = 0.0f;
    // Cockpit meters.
    std::int32_t meter_cycle = 0; // 0..59
    float meter_lift = 0.0f;      // 0..1
    float meter_stride = 0.0f;    // 0..1
    float turn_drift = 0.0f;
    float heading = 0.0f;           // the fighter's heading value in its own units
    float view_switch_blend = 0.0f; // 0..1..0 over a view switch
    bool cockpit_view = false;
    float vs_fade = 0.0f; // 0..30
    std::array<HudLockBox, kHudLockBoxes> lock_boxes{};
    HudLockBox main_lock_box;
    // Points in the normalised view coordinates of the World's huds part.
    Point aim_prev{};
    Point aim{};
    Point sight_prev{};
    Point sight{};
    std::array<Point, kHudFighterSlots> target_points_prev{};
    std::array<Point, kHudFighterSlots> target_points{};
    bool visible = false; // this fighter's HUD is shown this step
};

} // namespace hud
