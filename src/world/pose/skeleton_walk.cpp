/*
 * Turns skeleton data and one fighter's PoseSource into world frames stored in its FighterPose.
 * The walk starts from a root frame built from heading and position and goes down the node tree,
 * with the finished parent frame passed to the children. A node takes its local values from a clip
 * track, its rest pose or a channel clip, and may be steered, blended with an aim layer and
 * blended with last tick's frame before it is stored. Leg chains are solved towards a foot target
 * instead. PoseWalk carries the current part and the removed root motion between nodes, so nodes
 * must be visited in tree order.
 */
#include "world/pose/skeleton_walk.h"

#include <limits>

#include "world/collision/collision_queries.h"
#include "world/data/battle_data.h"
#include "world/data/fighter_model.h"
#include "world/fighter/track_sample.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/frame_math.h"
#include "world/fixed/int_ops.h"
#include "world/pose/fighter_pose.h"
#include "world/pose/limb_solvers.h"

namespace {

using fixed::kInt32Max;
using fixed::kOne;
using fixed::kRadiansToAngle16; // 2^32 / 2 pi, in 16.16

constexpr std::uint32_t kTorsoSteer = 0x4; // torso yaw and body roll; mount frame 4
constexpr std::uint32_t kMount5 = 0x8;
constexpr std::uint32_t kMount0 = 0x10;
constexpr std::uint32_t kMount1 = 0x20;
constexpr std::uint32_t kMount2 = 0x40;
constexpr std::uint32_t kMount3 = 0x80;
constexpr std::uint32_t kArmAim = kMount0 | kMount1;
constexpr std::uint32_t kAimLayer = kArmAim | kMount2 | kMount3;
constexpr std::uint32_t kAimPitchNode = 0x100;
constexpr std::uint32_t kWheelNode = 0x200;
// The union of the six channel bits tested in walk_node_hierarchy; 0x1000 is not among them.
constexpr std::uint32_t kChannelBits = 0x1ec00;
constexpr std::uint32_t kAttachNode = 0x20000;
constexpr std::uint32_t kRootMotion = 2;
// Bits 18 to 31 mark attach points 0 to 13, and attach nodes fill 14 to 19, so together they cover
// all 20 entries.
constexpr int kFirstLegAttachBit = 18;
constexpr int kWalkAttachFirst = 14;
constexpr int kWalkAttachLast = 19;

constexpr std::int32_t kAimPitchLimit = 0x104c26be;   // 0.4 radian
constexpr std::int32_t kLayerPitchLimit = 0x20984d7c; // 0.8 radian
constexpr std::int32_t kFootLift = 0x4ccd;            // 0.3
// Clip slots that hold the aiming pose of layer 0 and layer 1.
constexpr std::int32_t kLayerSlots[2] = {21, 22};
constexpr std::int32_t kSteerFreeState = 10;
constexpr std::int32_t kRootXKeptUpTo = 3;

// Mount frame index by its node flag, in the pose's order.
constexpr int kMountFrame0 = 0, kMountFrame1 = 1, kMountFrame2 = 2, kMountFrame3 = 3, kMountFrame5 = 5;

struct Local {
    std::int32_t t[3];
    std::uint32_t a[3];
};

std::uint32_t radians_to_angle(std::int32_t r)
{
    return static_cast<std::uint32_t>(fixed::round16(std::int64_t{r} * kRadiansToAngle16));
}

using fixed::wrap_add64;

fixed::Vec3 apply(const FixedFrame& f, const std::int32_t (&v)[3])
{
    std::int32_t out[3];
    for (int i = 0; i < 3; ++i) {
        const std::int64_t s =
            wrap_add64(wrap_add64(std::int64_t{f.x_axis[i]} * v[0], std::int64_t{f.y_axis[i]} * v[1]),
                       std::int64_t{f.z_axis[i]} * v[2]);
        out[i] = fixed::wrap_add(fixed::round16_sat(s), f.origin[i]);
    }
    return {out[0], out[1], out[2]};
}

const FixedTrack* track_of(const FixedClip* clip, std::int32_t index)
{
    // A missing clip or track gives null, which sampling answers with the node's rest values, so
    // incomplete clips still produce a frame.
    if (clip == nullptr || index < 0 || static_cast<std::size_t>(index) >= clip->size()) {
        return nullptr;
    }
    return &(*clip)[static_cast<std::size_t>(index)];
}

Local rest_of(const SkeletonNode& n)
{
    Local l;
    for (int i = 0; i < 3; ++i) {
        l.t[i] = n.translate[i];
        l.a[i] = n.rotate[i];
    }
    return l;
}

Local sample(const SkeletonNode& n, const FixedTrack* track, std::int32_t time)
{
    Local l;
    sample_node_local(n, track, time, l.t, l.a);
    return l;
}

FixedFrame local_frame(const Local& l)
{
    FixedFrame f;
    rotation_from_angles(l.a[0], l.a[1], l.a[2], f);
    for (int i = 0; i < 3; ++i) {
        f.origin[i] = l.t[i];
    }
    return f;
}

const SkeletonNode* skeleton_node_at(const PoseWalk& w, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= w.nodes->size()) {
        return nullptr;
    }
    return &(*w.nodes)[static_cast<std::size_t>(index)];
}

std::int32_t first_child(const SkeletonNode& n)
{
    // Chains follow the first child; -1 makes the node lookup fail when there is none.
    return n.children.empty() ? -1 : n.children.front();
}

const FixedClip* part_clip(const PoseSource& src, int part, std::int32_t slot)
{
    return src.model->clip_maps[part].clip_for(slot);
}

bool body_class_1(const PoseSource& src)
{
    return src.model->body_class == 1;
}

bool steer_blocked(const PoseSource& src)
{
    // State 10 blocks steering for every leg class, state 2 only for the classes listed below.
    if (src.move_state == kSteerFreeState) {
        return true;
    }
    if (src.move_state != 2) {
        return false;
    }
    const std::int32_t c = src.model->leg_class;
    return c == 2 || c == 3 || c == 4 || c == 8 || c == 9;
}

void store_frame(PoseWalk& w, std::int32_t slot, const FixedFrame& f)
{
    FighterPose& pose = *w.pose;
    // Overwrites last tick's frame, so a caller that blends must read the old one before this. The
    // count and the mask change together with the frame.
    pose.node_frames[w.part][slot] = f;
    pose.part_counts[w.part] += 1;
    pose.node_masks[w.part] |= 1u << slot;
}

// Plain store of a solved chain frame: no blending, mounts or attachments.
void store_chain(PoseWalk& w, const SkeletonNode& n, const FixedFrame& f)
{
    if (n.slot >= 0 && n.slot < SkeletonNode::kNotStored) {
        store_frame(w, n.slot, f);
    }
}

void walk_children(PoseWalk& w, const SkeletonNode& n, std::size_t from, const FixedClip* clip,
                   const FixedFrame& parent)
{
    for (std::size_t i = from; i < n.children.size(); ++i) {
        // Layer -1 keeps aim blending off for whatever hangs from a leg chain.
        walk_node_hierarchy(w, n.children[i], clip, -1, parent);
    }
}

// Turns a layer frame towards the layer's target.
void aim_layer_frame(const PoseSource& src, std::uint32_t flags, const std::int32_t (&target)[3],
                     FixedFrame& w2)
{
    // Frames without an arm flag get a pitch alone. The offset to the target is projected on the
    // heading, so sideways distance does not affect the angle.
    if ((flags & kArmAim) == 0) {
        const std::int64_t s = fixed::sin(src.heading);
        const std::int64_t c = fixed::cos(src.heading);
        const std::int32_t dy = fixed::wrap_sub(w2.origin[1], target[1]);
        const std::int32_t f = fixed::round16_sat(wrap_add64(c * fixed::wrap_sub(w2.origin[2], target[2]),
                                                             s * fixed::wrap_sub(w2.origin[0], target[0])));
        // f points from the target back to the frame, so its negation is the forward distance.
        // Negating through unsigned keeps the lowest int32 value defined. A target below the frame
        // gives a positive pitch.
        std::int32_t pitch = static_cast<std::int32_t>(
            fixed::atan2(dy, static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(f))));
        pitch = pitch > kLayerPitchLimit    ? kLayerPitchLimit
                : pitch < -kLayerPitchLimit ? -kLayerPitchLimit
                                            : pitch;
        FixedFrame turn{};
        rotation_from_angles(static_cast<std::uint32_t>(pitch), 0, 0, turn);
        // Composed on the right, so the pitch turns the frame about its own axis and leaves its
        // origin alone.
        w2 = frame_compose(w2, turn);
        return;
    }
    // Arm frames drop their sampled rotation altogether. The z axis points at the target, x is
    // horizontal and square to it, and y is the cross product of the two. An offset of (0, 0, 5)
    // gives x (1, 0, 0), y (0, 1, 0) and z (0, 0, 1).
    const std::int64_t d[3] = {fixed::wrap_sub(target[0], w2.origin[0]),
                               fixed::wrap_sub(target[1], w2.origin[1]),
                               fixed::wrap_sub(target[2], w2.origin[2])};
    fixed::Vec3 x{};
    fixed::Vec3 y{};
    if (d[0] != 0 || d[2] != 0) {
        x = fixed::normalise(d[2], 0, -d[0]);
        const std::int64_t cx = d[1] * x.z - d[2] * x.y;
        const std::int64_t cy = d[2] * x.x - d[0] * x.z;
        const std::int64_t cz = d[0] * x.y - d[1] * x.x;
        y = fixed::normalise(cx, cy, cz);
    }
    const fixed::Vec3 z = fixed::normalise(d[0], d[1], d[2]);
    const fixed::Vec3 axes[3] = {x, y, z};
    std::int32_t* out[3] = {w2.x_axis, w2.y_axis, w2.z_axis};
    for (int j = 0; j < 3; ++j) {
        out[j][0] = axes[j].x;
        out[j][1] = axes[j].y;
        out[j][2] = axes[j].z;
    }
}

void walk_leg_chain(PoseWalk& w, const SkeletonNode& h, const FixedClip* clip, const FixedFrame& parent)
{
    const PoseSource& src = *w.source;
    // The chain runs along first children: h, then k, a and f. A short chain ends at a, so f
    // stands for the same node. If a link is missing, nothing below h is walked.
    const SkeletonNode* k = skeleton_node_at(w, first_child(h));
    const SkeletonNode* a = k != nullptr ? skeleton_node_at(w, first_child(*k)) : nullptr;
    if (a == nullptr) {
        return;
    }
    const bool short_chain = a->type == SkeletonNode::kShortChainEnd;
    const SkeletonNode* f = short_chain ? a : skeleton_node_at(w, first_child(*a));
    if (f == nullptr) {
        return;
    }

    Local hl = h.track >= 0 ? sample(h, track_of(clip, h.track), src.motion_time) : rest_of(h);
    if (h.track >= 0 && h.flags == kRootMotion) {
        w.dz = hl.t[2];
        hl.t[2] = 0;
    }
    const FixedFrame wh = frame_compose(parent, local_frame(hl));

    const auto length = [](const SkeletonNode& n) {
        const std::uint64_t sq = static_cast<std::uint64_t>(std::int64_t{n.translate[0]} * n.translate[0]) +
                                 static_cast<std::uint64_t>(std::int64_t{n.translate[1]} * n.translate[1]) +
                                 static_cast<std::uint64_t>(std::int64_t{n.translate[2]} * n.translate[2]);
        const std::uint64_t r = fixed::isqrt(sq);
        return static_cast<std::int32_t>(r > static_cast<std::uint64_t>(kInt32Max) ? kInt32Max : r);
    };
    // A bone's length is the size of the next node's rest translation, so animated translations
    // cannot stretch the limb.
    const std::int32_t l1 = length(*a);
    const std::int32_t l2 = length(*f);
    // In a short chain f is a, which makes reach twice l1. That is harmless because one_bone_solve
    // uses just the direction of the target.
    const std::int32_t reach = fixed::saturate32(std::int64_t{l1} + l2);

    fixed::Vec3 target;
    const FixedTrack* ft = f->track >= 0 ? track_of(clip, f->track) : nullptr;
    if (ft != nullptr && (ft->flags & FixedTrack::kTranslates) != 0) {
        // Foot tracks are relative to the root frame, not to the hip. The root motion held in dx
        // and dz is added so that the feet agree with a body whose translation was taken out.
        const std::int32_t v[3] = {fixed::wrap_add(track_sample(ft->translate[0], src.motion_time), w.dx),
                                   track_sample(ft->translate[1], src.motion_time),
                                   fixed::wrap_add(track_sample(ft->translate[2], src.motion_time), w.dz)};
        target = apply(w.root, v);
    } else {
        // Without a translating foot track the limb points straight along the hip's x axis.
        const std::int32_t v[3] = {reach, 0, 0};
        FixedFrame axes_only = wh;
        target = apply(axes_only, v);
    }

    FixedFrame kf, af, ff;
    if (short_chain) {
        one_bone_solve(target, wh, l1, kf, af);
    } else {
        const BattleCollisionGrid& grid = src.data->collision;
        // On the ground the line from the hip's rest position to the foot target is tested against
        // the collision grid. A hit becomes the new target, raised by 0.3. This must happen before
        // the solve, which bends the joint to fit.
        if (src.on_ground != 0 && grid.loaded != 0) {
            const fixed::Vec3 start = apply(parent, h.translate);
            fixed::Vec3 hit{};
            if (collision_segment_point(grid, start, target, hit, false)) {
                target = {hit.x, fixed::wrap_add(hit.y, kFootLift), hit.z};
            }
        }
        two_bone_solve(target, wh, l1, l2, a->bend, kf, af, ff);
    }

    // Child 0 is the chain itself, so siblings start at 1 down to the end node, whose children are
    // all walked. They need the solved frames as parents, hence the solve comes first.
    walk_children(w, h, 1, clip, wh);
    store_chain(w, *k, kf);
    walk_children(w, *k, 1, clip, kf);
    store_chain(w, *a, af);
    walk_children(w, *a, short_chain ? 0 : 1, clip, af);
    if (!short_chain) {
        store_chain(w, *f, ff);
        walk_children(w, *f, 0, clip, ff);
    }
}

void record(PoseWalk& w, const SkeletonNode& n, FixedFrame wf)
{
    const PoseSource& src = *w.source;
    FighterPose& pose = *w.pose;
    const std::int32_t slot = n.slot;
    // During a motion change last tick's stored frame is mixed in. That frame was itself a blend,
    // so the old motion fades step by step without a separate copy of it. A slot with no stored
    // frame takes the new one unblended.
    if (src.change_weight >= 1 && (pose.node_masks[w.part] & (1u << slot)) != 0) {
        FixedFrame old = pose.node_frames[w.part][slot];
        // The first frame of the walk fixes how far the body has moved in x and z since last tick.
        // Old frames are shifted by that amount, so a root going from 10.0 to 12.0 makes an old x
        // of 11.0 count as 13.0, and the blend does not drag behind the movement.
        if (pose.part_counts[0] == 0) {
            pose.root_offset[0] = fixed::wrap_sub(wf.origin[0], old.origin[0]);
            pose.root_offset[1] = fixed::wrap_sub(wf.origin[2], old.origin[2]);
        }
        old.origin[0] = fixed::wrap_add(old.origin[0], pose.root_offset[0]);
        old.origin[2] = fixed::wrap_add(old.origin[2], pose.root_offset[1]);
        wf = frame_blend(wf, old, src.change_weight);
    }
    int mount = -1;
    // A node fills at most one mount from this chain, with the first matching flag winning. It
    // runs after the blend so that mounts follow the frame that is stored.
    if ((n.flags & kMount1) != 0) {
        mount = kMountFrame1;
    } else if ((n.flags & kMount0) != 0) {
        mount = kMountFrame0;
    } else if ((n.flags & kTorsoSteer) != 0) {
        mount = kTipFrame;
        for (int i = 0; i < 3; ++i) {
            pose.tip_origin[i] = wf.origin[i];
        }
    } else if ((n.flags & kMount2) != 0) {
        mount = kMountFrame2;
    } else if ((n.flags & kMount3) != 0) {
        mount = kMountFrame3;
    }
    if (mount >= 0) {
        pose.mount_frames[mount] = wf;
        pose.mount_valid[mount] = 1;
    }
    // Tested on its own, so a node can supply mount 5 besides one of the others.
    if ((n.flags & kMount5) != 0) {
        pose.mount_frames[kMountFrame5] = wf;
        pose.mount_valid[kMountFrame5] = 1;
    }
    // Notes where the leg attachment points hang; leg_attachments_update reads part and slot after
    // the walk to place them.
    for (int b = kFirstLegAttachBit; b < 32; ++b) {
        if ((n.flags & (1u << b)) != 0) {
            FighterPose::AttachPoint& e = pose.attach_points[b - kFirstLegAttachBit];
            e.part = w.part;
            e.slot = slot;
        }
    }
    store_frame(w, slot, wf);
}

} // namespace

void sample_node_local(const SkeletonNode& n, const FixedTrack* track, std::int32_t time,
                       std::int32_t (&translation)[3], std::uint32_t (&angles)[3])
{
    // Rest values are the base, and a track replaces just the kinds it has. A track that only
    // rotates therefore keeps the node's rest translation. Track rotations are radians and are
    // converted to angles.
    for (int i = 0; i < 3; ++i) {
        translation[i] = n.translate[i];
        angles[i] = n.rotate[i];
    }
    if (track == nullptr) {
        return;
    }
    if ((track->flags & FixedTrack::kRotates) != 0) {
        for (int i = 0; i < 3; ++i) {
            angles[i] = radians_to_angle(track_sample(track->rotate[i], time));
        }
    }
    if ((track->flags & FixedTrack::kTranslates) != 0) {
        for (int i = 0; i < 3; ++i) {
            translation[i] = track_sample(track->translate[i], time);
        }
    }
}

void pose_unit_from_model(const PoseSource& src, FighterPose& pose)
{
    // The counters restart even when there is no model to walk. node_masks is left alone because
    // the motion change blend needs to know which old frames exist.
    pose.attach_count = 0;
    for (std::int32_t& c : pose.part_counts) {
        c = 0;
    }
    if (src.model == nullptr || src.data == nullptr || src.model->part_roots[0] < 0) {
        return;
    }
    const std::int32_t s = fixed::sin(src.heading);
    const std::int32_t c = fixed::cos(src.heading);
    PoseWalk walk;
    walk.source = &src;
    walk.pose = &pose;
    walk.nodes = &src.data->skeleton_nodes;
    // A turn about the vertical axis: heading 0 gives the identity axes, and a quarter turn points
    // z along world x.
    walk.root = {{c, 0, -s}, {0, kOne, 0}, {s, 0, c}, {src.position[0], src.position[1], src.position[2]}};
    // A tree reaches a node once, so the node count is budget enough.
    walk.visits_left = static_cast<std::int64_t>(walk.nodes->size());
    walk_node_hierarchy(walk, src.model->part_roots[0], part_clip(src, 0, src.motion), -1, walk.root);
}

// Builds a node's frame in stages: local values, adjustments from the fighter, composition with
// the parent, the optional layer blend and storing. Children come last because they need the
// finished frame as their parent.
void walk_node_hierarchy(PoseWalk& w, std::int32_t index, const FixedClip* clip, std::int32_t layer,
                         const FixedFrame& parent)
{
    const SkeletonNode* np = skeleton_node_at(w, index);
    if (clip == nullptr || np == nullptr || w.visits_left <= 0) {
        return;
    }
    w.visits_left -= 1;
    const SkeletonNode& n = *np;
    const PoseSource& src = *w.source;
    FighterPose& pose = *w.pose;

    if ((n.flags & kAttachNode) != 0) {
        // The count rises before the room check, so surplus attach nodes are counted but not
        // written. Such a node is a leaf here: its children are not visited.
        const std::int32_t k = pose.attach_count + kWalkAttachFirst;
        pose.attach_count += 1;
        if (k > kWalkAttachLast) {
            return;
        }
        FighterPose::AttachPoint& e = pose.attach_points[k];
        for (int i = 0; i < 3; ++i) {
            e.previous_position[i] = e.position[i];
        }
        const fixed::Vec3 p = apply(parent, n.translate);
        e.position[0] = p.x;
        e.position[1] = p.y;
        e.position[2] = p.z;
        e.kind = 4;
        return;
    }
    if (n.type == SkeletonNode::kLegChain) {
        walk_leg_chain(w, n, clip, parent);
        return;
    }

    Local l;
    bool root_motion = false;
    if (n.track >= 0) {
        l = sample(n, track_of(clip, n.track), src.motion_time);
        // Compared for equality, so a node with further flags is not treated as root motion. The
        // translation taken out is kept negated in dz and dx for the foot targets.
        if (n.flags == kRootMotion) {
            root_motion = true;
            w.dz = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(l.t[2]));
            l.t[2] = 0;
            // Up to move state 3 the x translation stays in the pose and dx is cleared; above that
            // it is removed like z.
            if (src.move_state > kRootXKeptUpTo) {
                w.dx = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(l.t[0]));
                l.t[0] = 0;
            } else {
                w.dx = 0;
            }
        } else if ((n.flags & kTorsoSteer) != 0 && !steer_blocked(src)) {
            // Angles are unsigned, so adding yaw or roll wraps round a full turn as intended.
            l.a[1] += src.torso_yaw;
            l.a[2] += radians_to_angle(src.body_roll);
        }
    } else if ((n.flags & kChannelBits) == 0) {
        l = rest_of(n);
    } else {
        static constexpr std::uint32_t kBits[6] = {0x400, 0x800, 0x2000, 0x4000, 0x8000, 0x10000};
        static constexpr std::int32_t kChannels[6] = {0, 1, 3, 4, 5, 6};
        int pick = 0;
        // Ends because kBits holds every bit of kChannelBits and the branch requires one of them
        // to be set. The lowest set bit wins.
        while ((n.flags & kBits[pick]) == 0) {
            ++pick;
        }
        const std::int32_t channel = kChannels[pick];
        // Channels 3 to 6 share clock 2. A node with flag 0x4000, for instance, picks channel 4
        // and samples track 0 of that clip at clock 2.
        const std::int32_t clock = src.channel_clocks[channel == 0 ? 0 : channel == 1 ? 1 : 2];
        const FixedClip* sub = src.model->clip_maps[FighterModel::kChannelMap].clip_for(channel);
        l = sample(n, track_of(sub, 0), clock);
    }

    // Arm aim nodes of body class 1 are turned a further quarter. The layer pose below gets the
    // same turn, so the two stay comparable when blended.
    const bool quarter = (n.flags & kArmAim) != 0 && body_class_1(src);
    if (!root_motion) {
        if ((n.flags & kWheelNode) != 0) {
            l.a[0] -= src.wheel_angle;
        } else if ((n.flags & kAimPitchNode) != 0) {
            // The aim pitch is held to 0.4 radian either way, whatever the camera does.
            const std::int32_t p = src.aim_pitch > kAimPitchLimit    ? kAimPitchLimit
                                   : src.aim_pitch < -kAimPitchLimit ? -kAimPitchLimit
                                                                     : src.aim_pitch;
            l.a[0] += static_cast<std::uint32_t>(p);
        } else if (quarter) {
            l.a[0] += fixed::kQuarterTurn;
        }
    }
    FixedFrame wf = frame_compose(parent, local_frame(l));

    if (layer >= 0 && n.track >= 0) {
        // The layer pose is sampled at time 0, as a fixed stance, from the part the layer belongs
        // to: layer 0 uses part 1 and layer 1 uses part 2. It hangs from the same blended parent
        // as the motion pose.
        const FixedClip* layer_clip = part_clip(src, layer + 1, kLayerSlots[layer]);
        Local ll = sample(n, track_of(layer_clip, n.track), 0);
        if (quarter) {
            ll.a[0] += fixed::kQuarterTurn;
        }
        FixedFrame w2 = frame_compose(parent, local_frame(ll));
        if ((n.flags & kAimLayer) != 0) {
            aim_layer_frame(src, n.flags, src.layer_targets[layer], w2);
        }
        // The weight is the layer's share: 0 would keep the motion pose, and 65536 takes the aimed
        // frame.
        wf = frame_blend(wf, w2, src.layer_weights[layer]);
    }

    if (n.slot >= 0 && n.slot < SkeletonNode::kNotStored) {
        record(w, n, wf);
    }

    if (n.type == SkeletonNode::kPartSwitch) {
        // The children's own indices are not used. They set how many parts follow, and part
        // switches from 0 to 1, then to 2, with the root of that part walked under this node's
        // frame.
        for (std::size_t i = 0; i < n.children.size(); ++i) {
            w.part = w.part == 1 ? 2 : 1;
            const std::int32_t weight = src.layer_weights[w.part - 1];
            walk_node_hierarchy(w, src.model->part_roots[w.part], part_clip(src, w.part, src.motion),
                                weight >= 1 ? w.part - 1 : -1, wf);
        }
        // Frames stored after this node belong to part 0 again.
        w.part = 0;
        return;
    }
    for (const std::int32_t child : n.children) {
        walk_node_hierarchy(w, child, clip, layer, wf);
    }
}
