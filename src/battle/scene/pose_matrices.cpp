/*
 * Walks a skeleton graph depth first from the leg root and writes the matrices of nodes that have
 * a slot. pose_matrices_compute sets up the walker and pose_node_walk recurses, handing chain
 * starts to pose_ik_chain, which comes back to it for side branches. The walker carries the shared
 * state: matrix stack, output group, root offset and visit budget. Every push on the stack needs
 * its pop before the function returns, or later siblings would be placed under the wrong parent.
 */
#include "battle/scene/pose_matrices.h"

#include <algorithm>
#include <cmath>

#include "model/ik_solvers.h"
#include "model/mat4_transform.h"
#include "model/scene_fighter.h"
#include "packs/fighter_table.h"
#include "world_loaders/motion_set_sampling.h"

namespace {

constexpr std::int32_t kNodeChainStart = 2;
constexpr std::int32_t kNodeChainTip = 4;
constexpr std::int32_t kNodeArmAttach = 7;
constexpr std::uint32_t kFlagHidden = 1u << 17;
constexpr std::uint32_t kFlagsRootMotion = 2;
constexpr std::uint32_t kRotationChannels = 0x700;
constexpr std::uint32_t kTranslationChannels = 0xE0;
constexpr float kHalfPi = 1.5707964f;
constexpr float kPitchClamp = 0.4f;
constexpr int kLastNodeSlot = PoseBuffer::kNodeSlots - 1;

bool has(std::uint32_t flags, int bit)
{
    return (flags >> bit & 1u) != 0;
}

const GraphNode* graph_node(const PoseRequest& request, std::int32_t n)
{
    const std::vector<GraphNode>& nodes = request.table->graph_nodes;
    if (n < 0 || std::size_t(n) >= nodes.size())
        return nullptr;
    return &nodes[std::size_t(n)];
}

std::int32_t first_child(const GraphNode& node)
{
    // The -1 of a leaf makes graph_node return null, so pose_ik_chain can step down a chain
    // without looking at child lists itself.
    return node.children.empty() ? -1 : node.children.front();
}

const MotionTrack* first_motion(const std::vector<MotionTrack>* clip)
{
    return clip != nullptr && !clip->empty() ? &clip->front() : nullptr;
}

// The body clip a node without a track follows, by the first of its flags that names one.
const MotionTrack* body_motion(const PoseRequest& request, std::uint32_t flags)
{
    // Earlier bits win: a node with bits 11 and 14 follows body clip 1. With none of the bits set
    // the result is null and the node keeps its rest transform.
    static constexpr int kBits[] = {10, 11, 13, 14, 15, 16};
    static constexpr int kClips[] = {0, 1, 3, 4, 5, 6};
    for (std::size_t i = 0; i < std::size(kBits); ++i)
        if (has(flags, kBits[i]))
            return first_motion(request.body_clips[std::size_t(kClips[i])]);
    return nullptr;
}

// Tells the walk to withhold the roll offset: in state 10 for any leg class, and in state 2 for
// classes 2, 3, 4, 8 and 9 as well.
bool roll_kept_level(const PoseRequest& request)
{
    const std::int32_t c = request.leg_class;
    const bool bending_legs = c == 2 || c == 3 || c == 4 || c == 8 || c == 9;
    if (bending_legs)
        return request.state == 2 || request.state == 10;
    return request.state == 10;
}

void node_slot_store(PoseWalker& walker, std::int32_t slot, const Mat4& m)
{
    // A slot outside the buffer, -1 included, is skipped, so a joint without a slot can still pass
    // its matrix on to its children.
    if (slot < 0 || slot > kLastNodeSlot)
        return;
    walker.out->nodes[walker.group][slot] = m;
    walker.out->node_flags[walker.group][slot] = 1;
}

// A node's mount, by the first of its flags 5, 4, 2, 6, 7 that is set; -1 none.
std::int32_t mount_of(std::uint32_t flags)
{
    // A node with both flags 4 and 5 goes to mount 1, because 5 is tested first.
    static constexpr int kBits[] = {5, 4, 2, 6, 7};
    static constexpr std::int32_t kMountsByBit[] = {1, 0, 4, 2, 3};
    for (std::size_t i = 0; i < std::size(kBits); ++i)
        if (has(flags, kBits[i]))
            return kMountsByBit[i];
    return -1;
}

void stack_place(MatrixStack& stack, const float (&t)[3], const float (&r)[3], bool skip_zero)
{
    // Rotations do not commute, so the order z, y, x is part of the pose data's meaning. skip_zero
    // only leaves out turns by exactly 0.
    matrix_stack_translate(stack, t[0], t[1], t[2]);
    if (!skip_zero || r[2] != 0.0f)
        matrix_stack_rotate_z(stack, r[2]);
    if (!skip_zero || r[1] != 0.0f)
        matrix_stack_rotate_y(stack, r[1]);
    if (!skip_zero || r[0] != 0.0f)
        matrix_stack_rotate_x(stack, r[0]);
}

// Children of one joint walked under its matrix, from the index first on.
void children_walk(PoseWalker& walker, const GraphNode& node, std::size_t first, const Mat4& joint,
                   const std::vector<MotionTrack>* clip)
{
    matrix_stack_push(walker.stack);
    // Joint matrices from the solver are complete, not relative to the parent, so the joint
    // replaces the stack top instead of being multiplied onto it. The push beforehand keeps the
    // caller's top intact.
    matrix_stack_load(walker.stack, joint);
    for (std::size_t i = first; i < node.children.size(); ++i)
        pose_node_walk(walker, node.children[i], clip);
    matrix_stack_pop(walker.stack);
}

// A bone is as long as the rest translation of the node at its far end; motion tracks do not
// change it.
float bone_length(const GraphNode& node)
{
    const float* t = node.translate;
    return std::sqrt((t[0] * t[0] + t[1] * t[1]) + t[2] * t[2]);
}

} // namespace

void fighter_draw_record_init(PoseRequest& out, const SceneFighter& fighter, std::int32_t clip,
                              const Mat4& base, float time)
{
    out = PoseRequest{};
    // State 11 is above 3, so a root motion node has its x travel taken out, and it is neither 2
    // nor 10, so roll is not withheld.
    out.state = 11;
    out.table = fighter.table;
    out.leg_root = fighter.leg_graph;
    out.arm_a_root = fighter.arm_a_graph;
    out.arm_b_root = fighter.arm_b_graph;
    out.body_class = fighter.classes[kPartBody];
    out.leg_class = fighter.classes[kPartLeg];
    out.leg_clip = motion_set_clip(fighter.motions[kMotionLeg], clip);
    out.arm_a_clip = motion_set_clip(fighter.motions[kMotionArmA], clip);
    out.arm_b_clip = motion_set_clip(fighter.motions[kMotionArmB], clip);
    // Body clips are loaded by their own numbers from 0 up, whatever clip was asked for, because
    // nodes pick among them by flag in body_motion.
    for (int i = 0; i < kPoseBodyClips; ++i)
        out.body_clips[std::size_t(i)] = motion_set_clip(fighter.motions[kMotionBody], i);
    out.time = time;
    out.base = base;
}

void pose_matrices_compute(const PoseRequest& request, PoseBuffer& out)
{
    // Cleared before the early return, so a request that cannot be walked leaves identity matrices
    // and not the previous pose.
    out = PoseBuffer{};
    if (request.table == nullptr || request.leg_root < 0)
        return;
    PoseWalker walker;
    walker.request = &request;
    walker.out = &out;
    walker.stack.top = 0;
    // The budget is two visits per graph node, 200 for 100 nodes, so a graph that loops back on
    // itself cannot recurse without end.
    walker.visits_left = std::int64_t(request.table->graph_nodes.size()) * 2;
    matrix_stack_load(walker.stack, request.base);
    pose_node_walk(walker, request.leg_root, request.leg_clip);
}

void node_transform_sample(const GraphNode& node, const MotionTrack* motion, float (&translate)[3],
                           float (&rotate)[3], float time)
{
    // One channel bit is enough to take all three axes from the motion: flags 0x100 alone samples
    // rotate[0] to rotate[2]. Rotation and translation are decided separately.
    const bool turns = motion != nullptr && (motion->flags & kRotationChannels) != 0;
    const bool moves = motion != nullptr && (motion->flags & kTranslationChannels) != 0;
    for (int i = 0; i < 3; ++i) {
        rotate[i] = turns ? sample_track(motion->rotate[i], time) : node.rotate[i];
        translate[i] = moves ? sample_track(motion->translate[i], time) : node.translate[i];
    }
}

void pose_node_walk(PoseWalker& walker, std::int32_t n, const std::vector<MotionTrack>* clip)
{
    const PoseRequest& request = *walker.request;
    // A null clip ends the branch just like a bad node number, so an arm without a clip leaves its
    // slots unwritten.
    const GraphNode* node = clip != nullptr ? graph_node(request, n) : nullptr;
    if (node == nullptr || (node->flags & kFlagHidden) != 0 || walker.visits_left <= 0)
        return;
    walker.visits_left -= 1;
    if (node->type == kNodeChainStart) {
        pose_ik_chain(walker, n, clip);
        return;
    }
    matrix_stack_push(walker.stack);

    const std::uint32_t flags = node->flags;
    const bool tracked = node->track >= 0;
    const MotionTrack* motion = tracked ? clip_track(clip, node->track) : body_motion(request, flags);
    float t[3];
    float r[3];
    node_transform_sample(*node, motion, t, r, request.time);

    bool root_motion = false;
    // Applies when bit 1 is the only flag. The travel is removed from the node and kept negated in
    // root_offset, which pose_ik_chain adds to its targets. In state 4, t = (0.3, 1, 2) becomes
    // (0, 1, 0) with offset (-0.3, -2); in state 0 the x stays in t and its offset is 0.
    if (tracked && flags == kFlagsRootMotion) {
        const bool moving = request.state >= 4;
        walker.root_offset[0] = moving ? -t[0] : 0.0f;
        walker.root_offset[1] = -t[2];
        if (moving)
            t[0] = 0.0f;
        t[2] = 0.0f;
        root_motion = true;
    } else if (tracked && has(flags, 2)) {
        r[1] -= request.yaw_offset;
        if (!roll_kept_level(request))
            r[2] += request.roll_offset;
    }
    // At most one pitch rule applies, flag 9 before flag 8. Flag 8 limits its offset, so 0.7 turns
    // the node by only 0.4.
    if (!root_motion) {
        if (has(flags, 9))
            r[0] -= request.pitch_offset;
        else if (has(flags, 8))
            r[0] -= std::clamp(request.clamped_pitch_offset, -kPitchClamp, kPitchClamp);
        else if ((has(flags, 4) || has(flags, 5)) && request.body_class == 1)
            r[0] += kHalfPi;
    }
    stack_place(walker.stack, t, r, true);

    const Mat4& m = matrix_stack_top(walker.stack);
    if (node->matrix >= 0) {
        const std::int32_t mount = mount_of(flags);
        if (mount >= 0) {
            walker.out->mounts[mount] = m;
            walker.out->mount_flags[mount] = 1;
        }
        node_slot_store(walker, node->matrix, m);
    }

    if (node->type == kNodeArmAttach) {
        int arm = 0;
        // The child numbers are used only to count arms; the walk starts at the request's arm
        // roots instead. Children 12, -1, 15 give arm a for 12 and arm b for 15, because a skipped
        // child does not advance arm.
        for (const std::int32_t child : node->children) {
            if (child < 0)
                continue;
            const bool a = arm % 2 == 0;
            walker.group = a ? 1 : 2;
            pose_node_walk(walker, a ? request.arm_a_root : request.arm_b_root,
                           a ? request.arm_a_clip : request.arm_b_clip);
            ++arm;
        }
        // Nodes walked after this one write to group 0 again.
        walker.group = 0;
    } else {
        for (const std::int32_t child : node->children)
            pose_node_walk(walker, child, clip);
    }
    matrix_stack_pop(walker.stack);
}

void pose_ik_chain(PoseWalker& walker, std::int32_t n, const std::vector<MotionTrack>* clip)
{
    const PoseRequest& request = *walker.request;
    const GraphNode* start = graph_node(request, n);
    const GraphNode* upper = start != nullptr ? graph_node(request, first_child(*start)) : nullptr;
    const GraphNode* middle = upper != nullptr ? graph_node(request, first_child(*upper)) : nullptr;
    if (middle == nullptr)
        return;
    // The third node decides the shape: if it is already the tip, the chain has one bone,
    // otherwise its first child is taken as the tip.
    const bool two_bones = middle->type != kNodeChainTip;
    const GraphNode* tip = two_bones ? graph_node(request, first_child(*middle)) : middle;
    if (tip == nullptr || walker.visits_left <= 0)
        return;
    walker.visits_left -= 1;

    matrix_stack_push(walker.stack);
    float t[3];
    float r[3];
    node_transform_sample(*start, start->track >= 0 ? clip_track(clip, start->track) : nullptr, t, r,
                          request.time);
    if (start->track >= 0 && start->flags == kFlagsRootMotion) {
        walker.root_offset[1] = t[2];
        t[2] = 0.0f;
    }
    stack_place(walker.stack, t, r, false);
    const Mat4 root = matrix_stack_top(walker.stack);

    Vec3f target{};
    const MotionTrack* tip_motion = tip->track >= 0 ? clip_track(clip, tip->track) : nullptr;
    if (tip_motion != nullptr && (tip_motion->flags & kTranslationChannels) != 0) {
        // The tip track is relative to the request's base, not to its parent node, so only base is
        // applied. Adding root_offset moves the target along with a body whose travel was taken
        // out.
        const Vec3f local{sample_track(tip_motion->translate[0], request.time) + walker.root_offset[0],
                          sample_track(tip_motion->translate[1], request.time),
                          sample_track(tip_motion->translate[2], request.time) + walker.root_offset[1]};
        target = point_transform_project(local, request.base);
        if ((tip_motion->flags & kRotationChannels) != 0)
            walker.out->ik_tip_count += 1;
    }

    Mat4 j1;
    Mat4 j2;
    Mat4 j3;
    const float l1 = bone_length(*middle);
    if (two_bones)
        ik_two_bone(target, root, l1, bone_length(*tip), middle->rotate[2] >= 0.0f, j1, j2, j3);
    else
        ik_one_bone(target, root, l1, j1, j2);

    // Child 0 is the next link and gets its matrix from the solver, so ordinary walking starts at
    // child 1.
    children_walk(walker, *start, 1, root, clip);
    node_slot_store(walker, upper->matrix, j1);
    children_walk(walker, *upper, 1, j1, clip);
    node_slot_store(walker, middle->matrix, j2);
    // In a one-bone chain middle is itself the tip and no link follows, so its child 0 is walked
    // like the others.
    children_walk(walker, *middle, two_bones ? 1 : 0, j2, clip);
    if (two_bones) {
        node_slot_store(walker, tip->matrix, j3);
        children_walk(walker, *tip, 1, j3, clip);
    }
    matrix_stack_pop(walker.stack);
}
