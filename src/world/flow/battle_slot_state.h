/*
 * Holds what a fighter's scripted scene needs from step to step. The state picks the scene, the
 * sub-phase picks its enter, run or leave part, and the timers count in 16.16 steps.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/fighter/fighter_build_record.h"

// A fighter's scripted battle state and its build.
struct BattleSlotState {
    std::int32_t state_timer;
    std::int32_t target_point[3];
    std::int32_t target_heading;
    std::int32_t walk_heading;
    std::int32_t battle_state;
    std::int32_t sub_phase;
    // Its meaning follows the scene: a stage gate during an entry or exit, the attacker's slot
    // during a knock-out, and -1 for none.
    std::int32_t partner;
    std::int32_t wait_timer;
    std::int32_t lesson_accumulators[2];
    std::int32_t victory_countdown;
    // Set for the slots this fighter's scene took out, so that just those are brought back.
    std::uint8_t marks[6];
    std::uint8_t reserved_58[2];
    std::uint8_t no_pilot;
    std::uint8_t reserved_61[3];
    std::int32_t zone_latch;
    std::uint8_t gone;
    std::uint8_t removed;
    std::uint8_t reserved_70[2];
    std::int32_t return_countdown;
    FighterBuildRecord build;
    std::int32_t loadout_id;
};
static_assert(sizeof(BattleSlotState) == 184);
static_assert(offsetof(BattleSlotState, battle_state) == 24);
static_assert(offsetof(BattleSlotState, lesson_accumulators) == 40);
static_assert(offsetof(BattleSlotState, marks) == 52);
static_assert(offsetof(BattleSlotState, no_pilot) == 60);
static_assert(offsetof(BattleSlotState, zone_latch) == 64);
static_assert(offsetof(BattleSlotState, removed) == 69);
static_assert(offsetof(BattleSlotState, return_countdown) == 72);
static_assert(offsetof(BattleSlotState, build) == 76);
static_assert(offsetof(BattleSlotState, loadout_id) == 180);
