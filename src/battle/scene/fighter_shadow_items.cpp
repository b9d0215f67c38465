/*
 * Builds draw items for a fighter's shadow volumes in two passes. The first walks the shadow node
 * table and gathers pose matrices into a small indexed table with a used flag per entry. The
 * second counts through the parts of the shadow models and places each one by the entry matching
 * its count, so the order of models and parts decides which matrix a part gets.
 */
#include "battle/scene/fighter_shadow_items.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/scene_fighter.h"
#include "model/scene_matrices.h"
#include "packs/cooked_model_set.h"

namespace {

constexpr int kShadowMatrices = 32;

struct ShadowMatrices {
    std::array<Mat4, kShadowMatrices> matrices{};
    // Tells a matrix that was written from one that is still all zeros, which would collapse the
    // part to nothing.
    std::array<std::uint8_t, kShadowMatrices> used{};
};

bool shadow_index_ok(std::int32_t index)
{
    return index >= 0 && index < kShadowMatrices;
}

// The table may come from a pack: indexes outside it are skipped and a node is walked at most
// once, so a cycle cannot run away.
void shadow_nodes_walk(const std::vector<ShadowNode>& nodes, std::int32_t root, const PoseBuffer& pose,
                       ShadowMatrices& out)
{
    std::vector<std::uint8_t> seen(nodes.size(), 0);
    std::vector<std::int32_t> pending{root};
    while (!pending.empty()) {
        const std::int32_t at = pending.back();
        pending.pop_back();
        if (at < 0 || std::size_t(at) >= nodes.size() || seen[std::size_t(at)] != 0)
            continue;
        seen[std::size_t(at)] = 1;
        const ShadowNode& node = nodes[std::size_t(at)];
        // A node with an unusable index or an unposed matrix copies nothing, but its children are
        // still walked. If two nodes name the same shadow matrix, the later one in the walk wins.
        if (shadow_index_ok(node.pose_matrix) && shadow_index_ok(node.shadow_matrix) &&
            pose.node_flags[0][node.pose_matrix] != 0) {
            out.matrices[std::size_t(node.shadow_matrix)] = pose.nodes[0][node.pose_matrix];
            out.used[std::size_t(node.shadow_matrix)] = 1;
        }
        // Children first to last: pushed in reverse so the first is taken next.
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
            pending.push_back(*child);
    }
}

void shadow_item_add(const FighterShadowModel& shadow, const ModelSection& section, const Mat4& world,
                     std::vector<DrawItem>& items)
{
    DrawItem& item = items.emplace_back();
    item.bucket = kFighterShadowBucket;
    // Points into the fighter's model, which must outlive the items.
    item.primitives = &section;
    item.primitive_count = 1;
    item.mesh = shadow.mesh;
    item.world = world;
}

} // namespace

void fighter_shadow_items_add(const std::vector<ShadowNode>& nodes, const SceneFighter& fighter,
                              const PoseBuffer& pose, std::vector<DrawItem>& items)
{
    ShadowMatrices shadow_matrices;
    shadow_nodes_walk(nodes, fighter.shadow_root, pose, shadow_matrices);
    std::int32_t index = 0; // parts with primitives, continued from the first model into the second
    for (const FighterShadowModel& shadow : fighter.shadows) {
        if (!shadow.on)
            continue;
        const std::vector<ModelSection>& sections = shadow.model.sections;
        for (const ModelNode& part : shadow.model.nodes) {
            if (part.section_count <= 0)
                continue;
            // The count advances even when the part is then skipped for lack of a matrix, so later
            // parts keep their places. Section counts 2, 0, 1 in the first model give indexes 0,
            // none and 1, and the second model goes on from 2; a model that is switched off uses
            // up no index.
            const std::int32_t at = index++;
            if (at >= kShadowMatrices || shadow_matrices.used[std::size_t(at)] == 0)
                continue;
            Mat4 local;
            part_local_matrix_build(local, part);
            Mat4 world;
            mat4_multiply(world, local, shadow_matrices.matrices[std::size_t(at)]);
            for (std::int32_t i = 0; i < part.section_count; ++i) {
                // Added in 64 bits so that a large first_section cannot overflow before the range
                // check.
                const std::int64_t s = std::int64_t(part.first_section) + i;
                if (s >= 0 && s < std::int64_t(sections.size()))
                    shadow_item_add(shadow, sections[std::size_t(s)], world, items);
            }
        }
    }
}
