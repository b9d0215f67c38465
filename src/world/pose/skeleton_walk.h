#pragma once

// The fighter's skeleton walked in fixed point: every node sampled from its clip, composed
// with its parent, the legs solved, the aim layers and motion-change blends applied, and
// frames, mounts and attachment points recorded in the fighter's pose.

#include <cstdint>

#include "world/data/fixed_clip_map.h"
#include "world/data/skeleton_node.h"
#include "world/fixed/fixed_frame.h"
#include "world/pose/fighter_pose.h"
#include "world/pose/pose_source.h"
#include "world/pose/pose_walk.h"

// A node's local translation and angles at a time: its track's curves where present, else
// its rest values. No track means the rest values.
void sample_node_local(const SkeletonNode& node, const FixedTrack* track, std::int32_t time,
                       std::int32_t (&translation)[3], std::uint32_t (&angles)[3]);
// Builds the root frame of the fighter and walks its model from the part-0 root.
void pose_unit_from_model(const PoseSource& source, FighterPose& pose);
// One node and, depth first, everything below it.
void walk_node_hierarchy(PoseWalk& walk, std::int32_t node, const FixedClip* clip, std::int32_t layer,
                         const FixedFrame& parent);
