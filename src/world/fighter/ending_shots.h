#pragma once

#include <cstdint>
#include <optional>

#include "world/flow/battle_slot_state.h"
#include "world/world.h"

// The story's in-engine ending: battle states 8..18, one camera shot each, run by the
// battle-state machine by sub-phase (0 enter, 1 run, 2 leave).

// What following the scene root moved: distance and heading change, 16.16 (radians).
struct SceneRootStep {
    std::int32_t distance = 0;
    std::int32_t turn = 0;
};

// The paper inserts of the shot on screen.
struct EndingPaper {
    std::int32_t ids[3];
    std::int32_t frames[3];
    std::int32_t end_frame;
};

// Puts the fighter on its battle state's root route at the state's elapsed time.
SceneRootStep fighter_follow_scene_root(World& world, int fighter, BattleSlotState& state);

void ending_shot_enter(World& world, int fighter);
void ending_shot_run(World& world, int fighter);
void ending_shot_leave(World& world, int fighter);

// The first seated fighter's shot while the ending plays (phase 3 or 6); none otherwise.
std::optional<EndingPaper> world_ending_paper(const World& world);
