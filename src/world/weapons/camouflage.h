#pragma once

#include <cstdint>

#include "world/weapons/fighter_camo.h"

struct World;
struct FighterSlot;

// Sets the camouflage up for a fight from the build's options: frames and recharge sums.
void camo_init(FighterCamo& camo, std::int32_t frames, std::int16_t recharge);
// One step of the camouflage state machine, first in the fighter's damage step.
void camo_step(World& world, FighterSlot& fighter);
// A hit breaks an engaging, camouflaged or disengaging camouflage; true when it did.
bool camo_hit_reset(FighterCamo& camo);
// The camouflage sound cues of this step, last in the damage step.
void camo_events(World& world, FighterSlot& fighter);
// Engaging, camouflaged or disengaging (states 1 to 4).
bool fighter_camouflaged(const FighterSlot& fighter);
// The cool-down after camouflage: the recharge in proportion to the time used.
std::int32_t camo_cooldown_for(std::int32_t recharge, std::int32_t capacity, std::int32_t time_left);

// The lock hit a camouflage starts a fight with.
inline constexpr std::int32_t kDefaultLockHit = 25;
