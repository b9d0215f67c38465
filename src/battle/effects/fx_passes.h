#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"
#include "model/mat4.h"
#include "model/vec3f.h"

struct CombatEvent;
struct EmitterSystem;
struct FxState;
struct StageEvent;
struct World;

// Everything the per-step effects update hands work to, in the order it calls them. The
// update runs through such a table so that tests can watch the order with recorders.
struct FxPasses {
    void (*shot_models_build)(FxState&, const World&);
    void (*bubbles_capture)(FxState&, const World&);
    void (*combat_event)(FxState&, const World&, const CombatEvent&);
    void (*stage_event)(FxState&, const World&, const StageEvent&);
    void (*stage_event_late)(FxState&, const StageEvent&);
    // The test spawner's.
    EmitterHandle (*start_effect_set)(EmitterSystem&, std::int32_t, const Vec3f&, const Vec3f&);
    void (*sprite_start)(FxState&, std::int32_t, const Vec3f&, float);
    void (*set_matrix)(EmitterSystem&, EmitterHandle, const Mat4&);
    void (*overlay_add)(FxState&, std::int32_t, std::uint32_t, float, float);
    // The twelve passes of every effects update.
    void (*fighter_fx)(FxState&, const World&);
    void (*lamp_glows)(FxState&, const World&);
    void (*part_breaks)(FxState&, const World&);
    void (*follow)(FxState&, const World&);
    void (*decals)(FxState&, const World&);
    void (*bubbles)(FxState&, const World&);
    void (*debris)(FxState&);
    void (*sprites)(FxState&);
    void (*craft_and_props)(FxState&, const World&);
    void (*trails_age)(FxState&);
    void (*screen_overlays)(FxState&);
    void (*emitters)(EmitterSystem&);
};

// The effects' own passes.
const FxPasses& fx_passes_default();
