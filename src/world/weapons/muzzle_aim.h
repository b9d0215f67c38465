#pragma once

#include "world/fighter/fighter_slot.h"
#include "world/weapons/muzzle_frame.h"

struct BattleData;
struct World;

// The frame of muzzle m of weapon slot s, carried by the fighter's posed weapon node.
bool muzzle_frame(const BattleData* data, const FighterSlot& fighter, int slot, int muzzle, MuzzleFrame& out);
// The slot's current muzzle, back weapons turned toward their aim point; fails inside a wall.
bool muzzle_aim(const BattleData* data, const FighterSlot& fighter, const WeaponSlot& weapon,
                MuzzleFrame& out);
// The frame a shot leaves with, the muzzle advanced and its event pushed on request.
bool fire_solution(World& world, FighterSlot& fighter, WeaponSlot& weapon, bool push_event, bool advance,
                   MuzzleFrame& out);
