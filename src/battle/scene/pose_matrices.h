#pragma once

// A fighter's pose from its skeleton graph and motion clips: every node sampled at the
// pose time and stacked under its parent, the IK chains solved, the node and mount
// matrices written into a PoseBuffer.

#include <cstdint>
#include <vector>

#include "model/mat4.h"
#include "model/pose_buffer.h"
#include "model/pose_request.h"
#include "model/pose_walker.h"

struct GraphNode;
struct SceneFighter;

// A request for the fighter at clip number clip of its motion sets, placed by base at time.
void fighter_draw_record_init(PoseRequest& out, const SceneFighter& fighter, std::int32_t clip,
                              const Mat4& base, float time);
// Clears the buffer, then walks the leg tree from the base matrix when the request has a
// table and a leg root.
void pose_matrices_compute(const PoseRequest& request, PoseBuffer& out);

// A node's translation and rotation at time: its motion's tracks where it has those
// channels, else its rest values.
void node_transform_sample(const GraphNode& node, const MotionTrack* motion, float (&translate)[3],
                           float (&rotate)[3], float time);
// One node and everything below it.
void pose_node_walk(PoseWalker& walker, std::int32_t node, const std::vector<MotionTrack>* clip);
// An IK chain from its start node: one or two bones reaching for the tip track's target.
void pose_ik_chain(PoseWalker& walker, std::int32_t node, const std::vector<MotionTrack>* clip);
