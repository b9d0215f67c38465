#pragma once

// Sampling of key-framed curves and the small lookups around motion data.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "packs/motion_set.h"
#include "world/data/motion_curve.h"

struct BattleData;
struct FighterModel;

// The 16.16 value of a curve at a 16.16 time; 0 for a curve that is not present.
std::int32_t track_sample(const MotionCurve& curve, std::int32_t time);
// The same rules in single precision on a motion set's float curve.
float sample_track(const MotionChannel& curve, float time);
// The fixed-point copy of a float curve.
MotionCurve motion_curve_from_float(const MotionChannel& curve);

using MotionClip = std::vector<MotionTrack>;
// The clip a motion-set slot plays, or none.
const MotionClip* motion_set_clip(const MotionSet& set, std::int32_t slot);
// A track of a clip (which may be none), or none.
const MotionTrack* clip_track(const MotionClip* clip, std::int32_t track);
// The first model whose id is the loadout id, or none.
const FighterModel* fighter_asset_find(const BattleData& data, std::int32_t loadout_id);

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
