#pragma once

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/weapons/muzzle_frame.h"
#include "world/weapons/shot_prop_cells.h"
#include "world/weapons/shot_record.h"
#include "world/weapons/weapon_slot.h"

struct World;

// What one live shot touched this step, and what that does to it.
void shot_update(World& world, int index);
void shot_update(World& world, int index, const ShotPropCells& props);
// The weapon's impact profile applied to a shot that touched something or ran out.
void shot_impact(World& world, ShotRecord& shot, bool life_ended, const MuzzleFrame& frame,
                 const fixed::Vec3& point, bool object_contact, const fixed::Vec3& normal,
                 std::int32_t surface);
// Fighters a shot touched; the fighter a flying shot or beam stopped at, or -1.
std::int32_t shot_fighter_contacts(World& world, int index, bool even_step);
// The same with the owner's weapon slot already found.
std::int32_t shot_fighter_contacts(World& world, int index, bool even_step, WeaponSlot& slot);
// Fighters the laser beam swept over since the last tick.
void beam_fighter_sweep(World& world, int index, std::int32_t skip);
// Whether a triangle touches a sphere, and the contact point.
bool triangle_sphere_hit(const fixed::Vec3& a, const fixed::Vec3& b, const fixed::Vec3& c,
                         const fixed::Vec3& centre, std::int32_t radius, fixed::Vec3& contact);
