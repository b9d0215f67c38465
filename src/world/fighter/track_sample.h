#pragma once

// Sampling of key-framed curves and the small lookups around motion data.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/data/motion_curve.h"
#include "world/data/scene_camera_curve.h"

struct BattleData;
struct FighterModel;

// The 16.16 value of a curve at a 16.16 time; 0 for a curve that is not present.
std::int32_t track_sample(const MotionCurve& curve, std::int32_t time);
// The same rules for a scene root route; key times are the route's signed 16-bit steps.
std::int32_t track_sample(const SceneCameraCurve<std::int32_t>& curve, std::int32_t time);
// The pose data of a build: the first record whose id is the loadout id, or none.
const FighterModel* build_pose_find(const BattleData& data, std::int32_t loadout_id);

// A node record by slot: the slot list gives an index into the records.
template <typename Node>
const Node* model_node_lookup(const std::vector<std::int32_t>& slots, const std::vector<Node>& nodes,
                              std::int32_t slot)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) {
        return nullptr;
    }
    const std::int32_t index = slots[static_cast<std::size_t>(slot)];
    if (index < 0 || static_cast<std::size_t>(index) >= nodes.size()) {
        return nullptr;
    }
    return &nodes[static_cast<std::size_t>(index)];
}
