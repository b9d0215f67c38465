#pragma once

#include <cstdint>
#include <memory>

#include "battle/effects/fx_lamp.h"
#include "battle/effects/fx_random.h"
#include "battle/scene/model/vec3f.h"

// The whole state of one fight's effects; owned by the battle run.
struct FxState {
    static constexpr int kLamps = 6;

    FxRandom random;
    FxLamp lamps[kLamps];
    std::int32_t lamp_next = 0; // the ring's next lamp
    std::int32_t stage_selector = -1;
    // The camera rig's replay camera (-1 none), copied in before every effects step.
    std::int32_t view_mode = -1;
    Vec3f sun_direction{0.0f, 1.0f, 0.0f}; // towards the stage light, written after the reset
};

// A fresh state with its creation values; defined with the battle scene's services.
std::unique_ptr<FxState> effects_state_create();
