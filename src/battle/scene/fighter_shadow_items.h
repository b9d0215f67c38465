#pragma once

#include <vector>

#include "model/draw_item.h"
#include "model/pose_buffer.h"
#include "model/shadow_node.h"

struct SceneFighter;

// The bucket the fighters' shadow volumes are drawn from (depth-fail counting).
inline constexpr int kFighterShadowBucket = 3;

// Appends a posed fighter's shadow volumes: the shadow node table, walked depth first from
// the fighter's root, copies each used pose matrix of the leg tree into its shadow matrix;
// then the parts with primitives of the switched-on shadow models, counted in order across
// both, hang from the shadow matrix of their count (0..31), one item per primitive.
void fighter_shadow_items_add(const std::vector<ShadowNode>& nodes, const SceneFighter& fighter,
                              const PoseBuffer& pose, std::vector<DrawItem>& items);
