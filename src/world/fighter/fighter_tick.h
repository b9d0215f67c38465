#pragma once

#include <cstdint>

#include "world/flow/step_input.h"
#include "world/world.h"

// What the step hands the fighter tick besides the fighter itself.
struct FighterTickInput {
    const SeatPad* pad = nullptr;
    const SeatAdjust* adjust = nullptr;
    std::int64_t step = 0;
    bool round_over = false;
    StageState* stage = nullptr;
    bool phase_is_5 = false;
    bool early_reset = false; // the battle state's fighter-reset counter is at most 1
};

// Controls, locomotion and pose of one fighter for one step.
void fighter_tick(FighterSlot& fighter, const BattleData& data, const FighterTickInput& input);
