#pragma once

#include <cstdint>

struct Ui;
struct World;

namespace hud {

struct HudFighter;
struct HudState;

// The step count the viewer starts its seated fighter's start signal with.
inline constexpr std::int32_t kViewerCountdown = 92;

// Once per simulation step, after World::step: moves the HUD one step on from the World
// (only read). Nothing without loaded tables or without BattleData.
void hud_update(HudState& hud, Ui& ui, const World& world);

// The versus block's copy, its sounds and the quit box's state.
void hud_vs_update(HudState& hud, Ui& ui, const World& world);
// Fighter slot's lock boxes from its lock entries.
void hud_lock_boxes_update(HudState& hud, const World& world, int slot);
// Slot's two lock states: kHudLockWarning while another present, active fighter holds a
// multi-lock on it (its lock mark in the slot's huds record), then a main lock; else 0.
void hud_lock_states_update(HudState& hud, const World& world, int slot);
// Whether slot's HUD is shown this step.
bool hud_fighter_visible(const HudState& hud, const World& world, int slot);
void hud_readout_update(HudFighter& fighter);
// The cockpit meters of slot's fighter (cockpit view, one view).
void hud_meters_update(HudFighter& fighter, const World& world, int slot);
void hud_turn_drift_update(HudFighter& fighter, const World& world, int slot, bool visible);
// The start signal, the fade, the banner and the versus fades.
void hud_signals_update(HudState& hud, Ui& ui, const World& world);
// The lock-box jitter's own generator: the next result 0..32767.
std::int32_t hud_jitter_next(std::uint32_t& seed);

void hud_start_countdown(HudState& hud, std::int32_t steps);
void hud_set_fade_mode(HudState& hud, std::int32_t mode);
// Shows slot's name plate banner for 180 steps.
void hud_show_banner(HudState& hud, std::int32_t slot);

} // namespace hud
