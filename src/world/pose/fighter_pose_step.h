#pragma once

#include "world/fighter/fighter_slot.h"

struct BattleData;

// The pose channels' clocks, after the locomotion.
void pose_channel_clocks_tick(FighterSlot& fighter, const BattleData& data);
// The skeleton pose after the body move.
void fighter_pose_tick(FighterSlot& fighter, const BattleData& data, bool phase_is_5);
