#pragma once

#include <cstdint>
#include <memory>

#include "world/data/battle_data.h"
#include "world/fighter/fighter_slot.h"

// The smallest fighter model the pose walk has something to do with, on the collision
// fixture's stage:
//   0 root-motion node (slot 0): z slides 0 -> 3.0 over 30 ticks
//     1 leg chain -> 2 upper (slot 1) -> 3 lower, 2.0 (slot 2) -> 4 foot, 2.0 (slot 3)
//     5 short chain -> 6 upper (slot 4) -> 7 end of type 4, 1.5 (slot 5)
//     8 tip node (slot 6, torso steering, mount frame 4, leg attachment 13), 3.0 up
//       9 arm mount node (slot 7, mount frame 2), 10 attachment point
// Model id 0: body class 0, leg class 3, back mount A with two blocks (the second takes
// the aim pitch) and an opening motion on its second block.
inline constexpr std::int32_t kPoseModelId = 0;
inline constexpr std::int32_t kPoseLegClass = 3;
inline constexpr std::int32_t kRootNode = 0;
inline constexpr std::int32_t kUpperLegLength = 2 * 65536;

std::shared_ptr<BattleData> make_pose_fixture();

// A seated fighter standing on the fixture floor, set up with the model and refreshed.
FighterSlot make_pose_fighter(const BattleData& data, std::int32_t x, std::int32_t z);
