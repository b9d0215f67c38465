#pragma once

#include <array>
#include <cstdint>

#include "battle/hud/bark_state.h"
#include "battle/hud/hud_cockpit_block.h"
#include "battle/hud/hud_fighter.h"
#include "battle/hud/hud_identity_tables.h"
#include "battle/hud/hud_layout.h"
#include "battle/sound/hud_lock_states.h"
#include "ui/text/text_block.h"

namespace hud {

// The fight HUD's own presentation state beside the simulation: one per battle run (the
// viewer keeps its own). hud_update moves it one simulation step on; drawing only reads
// it. The initial values are those of a newly created HUD. (The simulation's per-fighter
// sight record World::huds is another type, ::HudState.)
struct HudState {
    HudLayout layout;
    HudIdentityTables identities;
    bool tables_loaded = false; // every entry point does nothing until set
    std::array<HudFighter, kHudFighterSlots> fighters{};
    // Kept by hud_update for each present slot; read by the fight sounds.
    HudLockStates lock_states = {};
    std::int32_t draw_view = 0;    // fighter slot the single view shows
    std::int32_t view_layout = 1;  // 0 or 1 one view, 2 two views, else four
    std::int32_t update_count = 0; // drives colour pulses; kept across fights
    std::int64_t tick = 0;         // drives blinking and the fight clock
    std::uint32_t jitter_seed = 1; // lock-box jitter; runs on from fight to fight
    std::int32_t countdown = 0;    // start signal, in steps; 0 off
    std::int32_t fade_mode = 0;    // 0 off, 1 on, 2 fading in, 3 fading out
    float fade = 0.0f;             // 0..30
    float fade_prev = 0.0f;
    std::int32_t banner_slot = -1;
    std::int32_t banner_timer = 0; // steps left
    // Copies of the World's versus block.
    bool vs_active = false;
    std::array<bool, kHudFighterSlots> vs_slot_shown = {true, true, true, true, true, true};
    std::int32_t vs_phase = 0;
    float vs_marks_clock = 0.0f;
    std::int32_t vs_mark_index = 0;
    bool quit_box_open = false;
    std::int32_t quit_box_choice = 1;
    TextBlock quit_box;          // the versus quit box, built on first use
    bool quit_box_built = false; // quit_box was read from its table
    BarkState bark;
    HudCockpitBlock cockpit;
    // Each seat's free look (x, y radians), handed in by the battle run before it draws.
    std::array<std::array<float, 2>, 4> look_angles{};
};

} // namespace hud
