/*
 * Holds what one fighter's effects carry between updates: the last seen state and positions,
 * running timers, and handles of emitters that are still steered. Events come from comparing these
 * with the fighter's present state, so the stored values must be replaced only after the
 * comparison.
 */
#pragma once

#include <cstdint>

#include "battle/effects/break_slot.h"
#include "battle/effects/emitter_handle.h"
#include "battle/effects/fx_exhaust.h"
#include "battle/effects/glow_slot.h"
#include "model/vec3f.h"

// The effects state of one fighter slot.
struct FighterFx {
    // Points 0 to 7, then the five exhausts at 8 to 12.
    static constexpr int kPoints = 13;
    static constexpr int kFeet = 6;
    static constexpr int kExhausts = 5;
    static constexpr int kParts = 4;
    static constexpr int kLamps = 4;

    bool active = false; // present at the previous update
    std::int32_t prev_state = 0;
    // Bit k stands for foot k.
    std::int32_t contact_bits = 0; // feet down since the previous update
    bool prev_lift = false;
    Vec3f point_prev[kPoints];
    // While false, the next update takes the foot's present position as its previous one, so no
    // jump shows.
    bool foot_seen[kFeet] = {};
    Vec3f foot_prev[kFeet];
    std::int32_t settle_timer = 0; // -1 idle
    std::int32_t air_timer = 0;    // -1 idle
    EmitterHandle skid_emitters[kFeet] = {};
    std::int32_t dust_timers[kFeet] = {};
    EmitterHandle dust_emitters[kFeet] = {};
    FxExhaust exhausts[kExhausts];
    std::int32_t exhaust_timers[kExhausts] = {};
    EmitterHandle thrust_emitters[2] = {};
    std::int32_t hover_count = 0;
    EmitterHandle flame_emitters[2] = {};
    EmitterHandle lift_emitters[2] = {};
    EmitterHandle hover_emitters[4] = {};
    EmitterHandle muzzle_emitters[4] = {}; // one per weapon mount
    EmitterHandle wreck_emitters[3] = {};
    bool wrecked = false;
    std::int32_t break_state[kParts] = {};
    std::int32_t break_timer[kParts] = {};
    BreakSlot breaks[kParts];
    GlowSlot glows[kLamps];

    friend bool operator==(const FighterFx&, const FighterFx&) = default;
};
