#pragma once

#include <cstdint>
#include <vector>

#include "world/data/skeleton_node.h"
#include "world/fixed/fixed_frame.h"
#include "world/pose/fighter_pose.h"
#include "world/pose/pose_source.h"

// The state of one skeleton walk; lives on the stack for the length of the walk.
struct PoseWalk {
    const PoseSource* source = nullptr;
    FighterPose* pose = nullptr;
    const std::vector<SkeletonNode>* nodes = nullptr;
    FixedFrame root{};
    std::int32_t part = 0;
    std::int32_t dx = 0;
    std::int32_t dz = 0;
    // Node visits left: skeleton data with a cycle or a stray child index ends here
    // instead of recursing without end.
    std::int64_t visits_left = 0;
};
