#pragma once

#include <cstdint>

#include "world/fighter/fighter_slot.h"
#include "world/fixed/fixed_point.h"
#include "world/weapons/muzzle_frame.h"
#include "world/weapons/shot_record.h"

struct World;

// A free record from the cursor on, cleared; -1 when all 1,024 are busy.
std::int32_t shot_alloc(World& world);
// All bytes zero, owner and target -1.
void shot_clear(ShotRecord& shot);
// Launches a shot of a weapon slot from a muzzle frame.
void shot_init(World& world, const FighterSlot& fighter, const WeaponSlot& weapon, std::int32_t owner,
               ShotRecord& shot, const MuzzleFrame& frame);
// The fighter's blast-slot explosion at a point.
void shot_spawn_blast(World& world, const FighterSlot& fighter, const fixed::Vec3& point);
// min(top speed, acceleration + |velocity|), saturated.
std::int32_t shot_speed_step(const ShotRecord& shot, std::int32_t top_speed, std::int32_t acceleration);
// The blast radius at a remaining blast time.
std::int32_t curve_lerp_fixed(std::int32_t remaining, const WeaponSlot& weapon);
// One tick of flight.
void shot_move(World& world, ShotRecord& shot);
// The same with the owner's weapon slot already found.
void shot_move(World& world, ShotRecord& shot, const WeaponSlot& weapon);
// Flight of every live shot, then the per-fighter threat lists.
void world_update_shots(World& world);
