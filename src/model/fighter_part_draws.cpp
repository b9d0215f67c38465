/*
 * Turns a posed fighter into a flat list of draw records. Body and legs read one run of pose slots
 * through a shared counter, while a weapon takes either its own posed nodes or a walk of its
 * model's bones from a mount. Both routes end in the same two arrays, a matrix and a visited flag
 * per node, which the section step reads to place what is drawn. The sticker bypasses that step
 * and hangs from the back mount as a single record. Records are appended, so what the list already
 * holds stays.
 */
#include "model/fighter_part_draws.h"

#include <algorithm>

#include "model/draw_record_fill.h"
#include "model/mat4_transform.h"
#include "model/scene_fighter.h"
#include "model/scene_matrices.h"
#include "model/vec3_ops.h"

namespace {

constexpr int kBackMount = 4;

// How a weapon finds its pose: mount indexes the pose's mounts and mount_flags, group its
// weapon_nodes and weapon_node_counts. Both back weapons share mount 4 but have groups of their
// own, so from the mount alone they start at the same matrix.
struct WeaponPart {
    std::size_t part;
    int mount;
    int group;
};
constexpr WeaponPart kWeaponParts[] = {
    {kPartArmA, 2, 0},
    {kPartArmB, 3, 1},
    {kPartBackA, 4, 2},
    {kPartBackB, 4, 3},
};

// The result points into the set, so it holds only while the set's object list is unchanged; an
// empty set gives null.
const ModelObject* first_object(const CookedModelSet& set)
{
    return set.objects.empty() ? nullptr : &set.objects.front();
}

std::vector<Mat4> identities(std::size_t n)
{
    Mat4 identity;
    mat4_identity(identity);
    return std::vector<Mat4>(n, identity);
}

// Body and legs: each node with sections takes the next pose slot of the leg tree.
void body_part_collect(const SceneFighter& fighter, std::size_t part, const PoseBuffer& pose, int& slot,
                       const Vec3f& camera, std::vector<SceneDrawRecord>& list)
{
    const ModelObject* object = first_object(fighter.part_sets[part]);
    if (object == nullptr)
        return;
    std::vector<Mat4> matrices = identities(object->nodes.size());
    std::vector<std::uint8_t> visited(object->nodes.size(), 0);
    for (std::size_t n = 0; n < object->nodes.size(); ++n) {
        if (object->nodes[n].section_count < 1)
            continue;
        // The slot is used up even when its flag is clear. Otherwise each later node would read
        // the matrix meant for another.
        const int i = slot++;
        if (i < PoseBuffer::kNodeSlots && pose.node_flags[0][i] != 0) {
            matrices[n] = pose.nodes[0][i];
            visited[n] = 1;
        }
    }
    model_sections_collect(fighter, part, matrices, visited, camera, list);
}

void weapon_part_collect(const SceneFighter& fighter, const WeaponPart& weapon, const PoseBuffer& pose,
                         const Vec3f& camera, std::vector<SceneDrawRecord>& list)
{
    const ModelObject* object = first_object(fighter.part_sets[weapon.part]);
    if (object == nullptr)
        return;
    const std::size_t nodes = object->nodes.size();
    std::vector<Mat4> matrices = identities(nodes);
    std::vector<std::uint8_t> visited(nodes, 0);
    const std::int32_t count = pose.weapon_node_counts[weapon.group];
    // Posed nodes win over the mount. The copy stops at the smallest of three sizes, so a count of
    // 5 on a model of 3 nodes fills 3; nodes beyond the count stay unvisited and draw nothing.
    if (count > 0) {
        const std::size_t n = std::min({std::size_t(count), nodes, std::size_t(PoseBuffer::kWeaponNodes)});
        for (std::size_t k = 0; k < n; ++k) {
            matrices[k] = pose.weapon_nodes[weapon.group][k];
            visited[k] = 1;
        }
    } else if (pose.mount_flags[weapon.mount] != 0) {
        // Without posed nodes, the model's own offsets and angles are laid out from the mount, and
        // every node is marked visited.
        MatrixStack stack;
        stack.top = 0;
        matrix_stack_load(stack, pose.mounts[weapon.mount]);
        model_bones_walk(*object, 0, stack, matrices);
        std::fill(visited.begin(), visited.end(), std::uint8_t{1});
    } else {
        return;
    }
    model_sections_collect(fighter, weapon.part, matrices, visited, camera, list);
}

// The first node after from (in list order) whose parent is parent; -1 none.
std::int32_t next_with_parent(const ModelObject& model, std::size_t from, std::int32_t parent)
{
    for (std::size_t i = from; i < model.nodes.size(); ++i)
        if (model.nodes[i].parent == parent)
            return std::int32_t(i);
    return -1;
}

} // namespace

void fighter_nodes_collect(const SceneFighter& fighter, const PoseBuffer& pose, const Vec3f& camera,
                           std::vector<SceneDrawRecord>& list, bool draw)
{
    // The body goes first because the legs continue from the slot it leaves: after two body nodes
    // with sections, the first such leg node reads slot 2. An absent part takes no slots.
    int slot = 0;
    for (const std::size_t part : {std::size_t(kPartBody), std::size_t(kPartLeg)})
        if (fighter.part_present[part] != 0 && draw)
            body_part_collect(fighter, part, pose, slot, camera, list);
    for (const WeaponPart& weapon : kWeaponParts)
        if (fighter.part_present[weapon.part] != 0)
            weapon_part_collect(fighter, weapon, pose, camera, list);
}

void model_bones_walk(const ModelObject& model, std::int32_t a, MatrixStack& stack, std::vector<Mat4>& out)
{
    if (a < 0 || std::size_t(a) >= model.nodes.size() || out.size() < model.nodes.size())
        return;
    const ModelNode& node = model.nodes[std::size_t(a)];
    // The sibling is walked first, while the top of the stack is still the parent's matrix;
    // further down it would be this node's. Both searches start past a, so the recursion only
    // moves up the list and must end, and a child has to be listed after its parent to be reached.
    const std::int32_t sibling = next_with_parent(model, std::size_t(a) + 1, node.parent);
    if (sibling >= 0) {
        matrix_stack_push(stack);
        model_bones_walk(model, sibling, stack, out);
        matrix_stack_pop(stack);
    }
    matrix_stack_translate(stack, node.translation[0], node.translation[1], node.translation[2]);
    matrix_stack_rotate_z(stack, node.euler[2]);
    matrix_stack_rotate_y(stack, node.euler[1]);
    matrix_stack_rotate_x(stack, node.euler[0]);
    out[std::size_t(a)] = matrix_stack_top(stack);
    const std::int32_t child = next_with_parent(model, std::size_t(a) + 1, a);
    if (child >= 0) {
        matrix_stack_push(stack);
        model_bones_walk(model, child, stack, out);
        matrix_stack_pop(stack);
    }
}

void model_sections_collect(const SceneFighter& fighter, std::size_t part, const std::vector<Mat4>& matrices,
                            const std::vector<std::uint8_t>& visited, const Vec3f& camera,
                            std::vector<SceneDrawRecord>& list)
{
    const ModelObject* object = part < kFighterPartCount ? first_object(fighter.part_sets[part]) : nullptr;
    if (object == nullptr)
        return;
    const std::vector<std::int32_t>& meshes = fighter.part_meshes[part].mesh_ids;
    const std::int32_t mesh = meshes.empty() ? -1 : meshes.front();
    for (std::size_t n = 0; n < object->nodes.size() && n < matrices.size() && n < visited.size(); ++n) {
        const ModelNode& node = object->nodes[n];
        if (node.section_count < 1 || visited[n] == 0)
            continue;
        Mat4 local;
        part_local_matrix_build(local, node);
        Mat4 world;
        mat4_multiply(world, local, matrices[n]);
        // Depth runs from the camera to the node's placed origin, so all sections of one node
        // share it.
        const float depth = vec3_length(vec3_sub(mat4_translation_of(world), camera));
        for (std::int32_t j = 0; j < node.section_count; ++j) {
            // Summed in 64 bits so that a large first_section cannot wrap round before the range
            // check.
            const std::int64_t s = std::int64_t(node.first_section) + j;
            if (s < 0 || std::size_t(s) >= object->sections.size())
                continue;
            SceneDrawRecord record;
            draw_record_fill(record, &object->sections[std::size_t(s)], mesh, fighter.paint_texture, world,
                             0);
            record.list_kind = kFighterSectionDraw;
            record.depth = depth;
            list.push_back(record);
        }
    }
}

void fighter_overlay_parts_add(const SceneFighter& fighter, const PoseBuffer& pose, std::int32_t layer,
                               std::int32_t flags, std::int32_t value, std::vector<SceneDrawRecord>& list)
{
    const ModelObject* object = first_object(fighter.sticker_set);
    if (object == nullptr || fighter.sticker_meshes.mesh_ids.empty() || pose.mount_flags[kBackMount] == 0 ||
        object->nodes.empty())
        return;
    // One record covers the whole object, placed by its first node alone.
    Mat4 local;
    part_local_matrix_build(local, object->nodes.front());
    Mat4 world;
    mat4_multiply(world, local, pose.mounts[kBackMount]);
    SceneDrawRecord record;
    draw_record_fill(record, object, fighter.sticker_meshes.mesh_ids.front(), fighter.sticker_texture, world,
                     flags | kOverlayDrawFlag);
    record.list_kind = layer;
    record.colour = value;
    list.push_back(record);
}
