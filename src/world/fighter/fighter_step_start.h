#pragma once

#include <cstdint>

// A fighter's heading, position and battle state as they were before its battle-state
// machine ran in this step.
struct FighterStepStart {
    std::uint32_t heading = 0;
    std::int32_t position[3] = {0, 0, 0};
    std::int32_t battle_state = 0;
    std::int32_t sub_phase = 0;
};
