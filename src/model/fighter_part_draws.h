#pragma once

// A posed fighter turned into draw records: every section of its body, legs and weapons
// placed by its node's pose matrix, and its sticker on the back mount.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/mat4.h"
#include "model/matrix_stack.h"
#include "model/pose_buffer.h"
#include "model/scene_draw_record.h"
#include "model/vec3f.h"

struct ModelObject;
struct SceneFighter;

// The list kind of a fighter's section draws.
inline constexpr std::int32_t kFighterSectionDraw = 4;
// Added to the caller's flags on the sticker's draws.
inline constexpr std::int32_t kOverlayDrawFlag = 0x20;

// Appends the draws of the fighter's parts: body and legs only when draw is set, the
// weapons always. camera is where depths are measured from.
void fighter_nodes_collect(const SceneFighter& fighter, const PoseBuffer& pose, const Vec3f& camera,
                           std::vector<SceneDrawRecord>& list, bool draw);
// The sticker's draws at mount 4, when the fighter has a sticker and the mount is set:
// list kind layer, extra word the flags with kOverlayDrawFlag added, colour word value.
void fighter_overlay_parts_add(const SceneFighter& fighter, const PoseBuffer& pose, std::int32_t layer,
                               std::int32_t flags, std::int32_t value, std::vector<SceneDrawRecord>& list);
// A model's node matrices from node on, under the stack's current matrix: later siblings
// share the parent's matrix, the first later child hangs from the node.
void model_bones_walk(const ModelObject& model, std::int32_t node, MatrixStack& stack,
                      std::vector<Mat4>& out);
// The section draws of one part's first object for every visited node with sections.
void model_sections_collect(const SceneFighter& fighter, std::size_t part, const std::vector<Mat4>& matrices,
                            const std::vector<std::uint8_t>& visited, const Vec3f& camera,
                            std::vector<SceneDrawRecord>& list);
