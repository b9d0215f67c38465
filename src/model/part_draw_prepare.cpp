/*
 * Turns a model into draw list entries in two ways. One overload makes a single record for the
 * whole object, placed by its first node; the other walks the part tree and emits up to three
 * items per part, one for each group of its sections. Both combine matrices as mat4_multiply(out,
 * a, b) with a applied first, so a local transform always comes before its parent's. The items
 * point into the model's section array, so the model must outlive them and its sections must not
 * be reallocated.
 */
#include "model/part_draw_prepare.h"

#include <limits>

#include "model/draw_record_fill.h"
#include "model/mat4_transform.h"
#include "model/scene_matrices.h"
#include "model/vec3_ops.h"
#include "packs/cooked_model_set.h"

void part_draw_prepare(const ModelObject& object, std::int32_t mesh, std::int32_t texture_base,
                       const Mat4& transform, std::int32_t layer, std::int32_t flags, const SceneCamera& view,
                       std::vector<SceneDrawRecord>& list)
{
    if (object.nodes.empty())
        return;
    Mat4 local;
    part_local_matrix_build(local, object.nodes.front());
    Mat4 world;
    mat4_multiply(world, local, transform);
    SceneDrawRecord record;
    draw_record_fill(record, &object, mesh, -1, world, flags);
    record.list_kind = layer;
    // Straight distance from the eye to the object's origin, not depth along the view axis: an
    // origin 3 to the side and 4 ahead gives 5.
    record.depth = vec3_length(vec3_sub(mat4_translation_of(world), view.eye));
    record.texture_base = texture_base;
    list.push_back(record);
}

namespace {

// Indexed by group in the same order as counts in part_groups_append, so the two must change
// together.
constexpr std::uint32_t kGroupKeys[3] = {0x150000, 0x950000, 0x550000};
constexpr std::uint32_t kUnsortedKey = 0x550000;
constexpr std::uint32_t kUnsortedFlag = 1u << 0;
// How deep a part tree is walked: a pack's chain of parts can't exhaust the stack.
constexpr int kPartTreeDepth = 512;

// What stays the same for a whole walk, so that the recursion passes only index, matrix and depth.
// It holds references and must not outlive the call that made it.
struct PartPrepareCall {
    const ModelObject& model;
    std::int32_t mesh;
    std::int32_t texture_base;
    std::int32_t bucket;
    std::uint32_t draw_flags;
    const Mat4& view;
    std::vector<DrawItem>& items;
};

void part_groups_append(const PartPrepareCall& call, const ModelNode& node, const Mat4& world)
{
    if (node.section_count <= 0)
        return;
    const Vec3f centre{node.center[0], node.center[1], node.center[2]};
    const bool unsorted = (call.draw_flags & kUnsortedFlag) != 0;
    // In view space the eye is the origin, so the length of the transformed centre is its distance
    // from the eye. Unsorted items share infinity and one key instead.
    const float depth =
        unsorted ? std::numeric_limits<float>::infinity()
                 : vec3_length(point_transform_project(point_transform_project(centre, world), call.view));
    // The last group is whatever the first two leave: 10 sections with 4 opaque and 3 middle leave
    // 3. With first_section 20 the groups start at 20, 24 and 27. The 64-bit type keeps the sums
    // below from overflowing.
    const std::int64_t counts[3] = {node.opaque_count, node.middle_count,
                                    std::int64_t(node.section_count) - node.opaque_count - node.middle_count};
    const std::int64_t primitives = std::int64_t(call.model.sections.size());
    std::int64_t offset = 0;
    for (int group = 0; group < 3; ++group) {
        const std::int64_t count = counts[group];
        const std::int64_t first = std::int64_t(node.first_section) + offset;
        if (count <= 0)
            continue;
        // Moved on before the range check, so a refused group still takes up its place and the
        // next one starts where it should. A zero or negative count moves nothing.
        offset += count;
        if (first < 0 || first + count > primitives)
            continue;
        DrawItem& item = call.items.emplace_back();
        item.bucket = call.bucket;
        item.depth = depth;
        item.sort_key = unsorted ? kUnsortedKey : kGroupKeys[group];
        item.primitives = call.model.sections.data() + first;
        item.primitive_count = std::int32_t(count);
        item.mesh = call.mesh;
        item.texture_base = call.texture_base;
        item.world = world;
        item.draw_flags = call.draw_flags;
        item.bounds_centre = centre;
        item.bounds_half = {node.half[0], node.half[1], node.half[2]};
    }
}

// Visits part index and then its later siblings (parts after it with the same parent), each
// with its subtree, all under parent_world; parts deeper than kPartTreeDepth are left out.
void parts_visit(const PartPrepareCall& call, std::size_t index, const Mat4& parent_world, int depth)
{
    const std::vector<ModelNode>& nodes = call.model.nodes;
    // Siblings are matched by this value, so from part 0 each later part with the same parent
    // value is a root too.
    const std::int32_t parent = nodes[index].parent;
    for (std::size_t p = index; p < nodes.size(); ++p) {
        if (p != index && nodes[p].parent != parent)
            continue;
        Mat4 local;
        part_local_matrix_build(local, nodes[p]);
        Mat4 world;
        mat4_multiply(world, local, parent_world);
        part_groups_append(call, nodes[p], world);
        // Only the first child is looked for, as the nested call finds that child's later siblings
        // itself; without the break they would be drawn twice. Parents -1, 0, 0, 1 are visited as
        // 0, 1, 3, 2. The search runs forward only, so indices grow with each level and a bad
        // parent link can't loop, but a part stored before its parent isn't reached through it.
        for (std::size_t c = p + 1; c < nodes.size(); ++c) {
            if (nodes[c].parent == std::int32_t(p)) {
                if (depth + 1 < kPartTreeDepth)
                    parts_visit(call, c, world, depth + 1);
                break;
            }
        }
    }
}

} // namespace

void part_draw_prepare(const ModelObject& model, std::int32_t mesh, std::int32_t texture_base,
                       const Mat4& base, std::int32_t bucket, std::uint32_t draw_flags, const Mat4& view,
                       std::vector<DrawItem>& items)
{
    if (model.nodes.empty())
        return;
    const PartPrepareCall call{model, mesh, texture_base, bucket, draw_flags, view, items};
    parts_visit(call, 0, base, 0);
}
