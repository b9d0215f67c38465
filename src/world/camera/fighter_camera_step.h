#pragma once

#include "world/fighter/fighter_slot.h"

struct BattleData;
struct StageState;

// The camera mode switch of a fighter; allowed only early in a fight's resets.
void camera_mode_step(FighterSlot& fighter, bool allowed);
// The fighter camera after the view has followed the body.
void fighter_camera_update(FighterSlot& fighter, const BattleData& data, const StageState* stage);
