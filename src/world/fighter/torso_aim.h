#pragma once

#include "world/fighter/fighter_slot.h"

struct BattleData;
struct StageState;

// Aim pitch, torso yaw, the re-centre button and (for beginners) quarter turns.
void fighter_torso_aim(FighterSlot& fighter);
// The view yaw and pitch follow body and aim; then the fighter camera update.
void fighter_torso_follow(FighterSlot& fighter, const BattleData& data, const StageState* stage);
