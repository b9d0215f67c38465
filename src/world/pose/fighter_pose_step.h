#pragma once

#include "world/fighter/fighter_slot.h"
#include "world/pose/pose_source.h"

struct BattleData;

// The three pose channel clocks, before the body move.
void pose_channel_clocks_tick(FighterSlot& fighter);
// The skeleton pose, weapon mounts, wheel turn and leg attachments after the body move;
// skip holds the weapon part motion and the back-mount aim (battle phase 5).
void fighter_pose_tick(FighterSlot& fighter, const BattleData& data, bool skip);
// The same at set-up, from the weapon blocks' rest values and the aim points ahead.
void unit_pose_refresh(FighterSlot& fighter, const BattleData& data);
// What the skeleton walk reads of the fighter.
PoseSource pose_source_from_fighter(const FighterSlot& fighter, const BattleData& data);
