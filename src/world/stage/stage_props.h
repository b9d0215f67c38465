#pragma once

#include <cstdint>

#include "world/stage/prop_placement.h"
#include "world/stage/selector_props.h"
#include "world/stage/stage_state.h"

// Prop flag bits.
inline constexpr std::uint32_t kPropHitPending = 0x1;
inline constexpr std::uint32_t kPropTouched = 0x2;
inline constexpr std::uint32_t kPropUnhittable = 0x10;
inline constexpr std::uint32_t kPropDestroyed = 0x20;
inline constexpr std::uint32_t kPropOpening = 0x40;
inline constexpr std::uint32_t kPropClosing = 0x80;
inline constexpr std::uint32_t kPropDoorOpen = 0x200;
inline constexpr std::uint32_t kPropBurnt = 0x400;
inline constexpr std::uint32_t kPropOpenedByCommand = 0x800;
inline constexpr std::uint32_t kPropForcedShut = 0x1000;

inline constexpr std::int32_t kPropTypeGate = 6;
inline constexpr std::int32_t kPropTypeInert = 8;

// The state a hit starts, by behaviour type 0..8.
inline constexpr std::uint8_t kPropHitTable[9] = {1, 3, 5, 5, 5, 6, 0, 10, 11};

// Places a prop on a record stage_prop_alloc just cleared.
void stage_prop_place(StageProp& prop, const PropPlacement& placement, const SelectorProps& props);
// One step of the prop's state machine.
void stage_prop_tick(StageState& stage, StageProp& prop);
// The current rotation from the swing angle, about the rest frame's r1 axis.
void stage_prop_swing(StageProp& prop);
// A shot hit prop index; the score it earns, broke = whether it broke.
std::int32_t stage_prop_shot(StageState& stage, std::int32_t index, bool& broke);
// A laser beam crossed prop index.
void stage_prop_blast(StageState& stage, std::int32_t index);
// The state a touched or opened door goes to: 7 for a gate, 11 inert, else 0.
std::uint8_t stage_prop_open_state(std::int32_t type);
// The door's partner record: the one before a marked door, else the one after; null
// when there is none.
StageProp* stage_prop_partner(StageState& stage, const StageProp& prop);
