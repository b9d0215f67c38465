#pragma once

#include <cstdint>

#include "world/world.h"

// The battle state of a fight: its reset at set-up, the per-step bookkeeping pass
// (cues, demo focus, letterbox, entrants, returns) and the small queries and
// requests the other passes make of it.

// Battle phases the bookkeeping reads.
constexpr std::int32_t kPhaseDemo = 1;
constexpr std::int32_t kPhaseReplay = 2;
constexpr std::int32_t kPhaseRefill = 4;

// Front-end states a fight runs from.
constexpr std::int32_t kFrontEndBattle = 6;
constexpr std::int32_t kFrontEndFreePlay = 42;
constexpr std::int32_t kFrontEndTestDrive = 47;

// 16.16 figures of the entrant timer and the letterbox.
constexpr std::int32_t kEntrantTimerReload = 0x12C0000; // 300.0 steps
constexpr std::int32_t kLetterboxFull = 0x1E0000;       // 30.0

// A fresh battle state, keeping start points, the free-play sub-mode, the scene-text
// sequence and the result's half-prize byte; queues the fixed entrant when it can.
void world_reset_battle_state(World& world, std::int32_t front_end_state);

// The per-step battle-state pass.
void world_battle_bookkeeping(World& world);

// Another fighter than `slot` (-1 excludes none) is in a scripted battle state.
bool world_other_fighter_busy(const World& world, std::int32_t slot);
// The current tournament entry is of a special kind.
bool world_entry_is_special(const World& world);
// This entrant comes in by the special entry sequence.
bool world_fighter_special_entry(const World& world, const BattleSlotEntry& entry);
// The build record of a slot's battle state (slot 0's for a slot outside 0..5).
const FighterBuildRecord& battle_slot_build(const World& world, std::int32_t slot);

// Appends a cue stamped with the step; dropped when 16 are held.
void world_push_cue(World& world, std::uint8_t kind, std::int32_t value, std::int32_t extra);
// Requests the scene text of a slot's battle state, when the stage knows its code.
void world_request_scene_text(World& world, std::int32_t slot, std::int32_t variant, std::int32_t cue);
// The front end has shown the scene text of this sequence number.
void world_ack_scene_text(World& world, std::int32_t sequence);
