/*
 * Builds the battle data and the fighter that the pose tests share: a body row, a leg row, a
 * skeleton, a clip and a model with a two-block mount. These parts refer to each other by index,
 * so the order in which entries are pushed is part of the data. The data must be built first,
 * since the fighter takes its mobility, its starting motion and its first pose from it.
 */
#include "world/pose/pose_fixture.h"

#include "world/collision/collision_fixture.h"
#include "world/fighter/fighter_build_record.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/fighter/fighter_mobility.h"
#include "world/fighter/pad_controls.h"
#include "world/fixed/fixed_point.h"
#include "world/pose/fighter_pose_step.h"
#include "world/support/flat_curve.h"

namespace {

using fixed::kOne;

// Holds one key and two values: the curve starts at from and arrives at to after the given ticks.
// Passing the same value twice, as for the root's height, gives a constant.
MotionCurve linear_motion_curve(std::int32_t from, std::int32_t to, std::uint16_t ticks)
{
    MotionCurve c;
    c.kind = 0x4000;
    c.keys = {ticks};
    c.values = {from, to};
    c.present = 1;
    return c;
}

// Leaves track and bend at their defaults; nodes that need one get it right after they are pushed.
SkeletonNode node(std::int32_t type, std::uint32_t flags, std::int32_t slot, std::int32_t x, std::int32_t y,
                  std::int32_t z, std::vector<std::int32_t> children)
{
    SkeletonNode n;
    n.type = type;
    n.flags = flags;
    n.slot = slot;
    n.translate[0] = x;
    n.translate[1] = y;
    n.translate[2] = z;
    n.children = std::move(children);
    return n;
}

} // namespace

std::shared_ptr<BattleData> make_pose_fixture()
{
    auto d = std::make_shared<BattleData>();
    d->collision = make_collision_fixture();
    d->core.bodies.push_back({1, flat(20 * kOne)});
    BattleLegRow leg;
    leg.geometry = kPoseLegClass;
    leg.speed = flat(120 * kOne);
    leg.jump = flat(12 * kOne);
    leg.turn_deg = flat(3 * kOne);
    leg.weight = flat(20 * kOne);
    leg.capacity = flat(100 * kOne);
    leg.landing = flat(30 * kOne);
    leg.dodge_ground = flat(kOne);
    leg.dodge_air = flat(kOne / 2);
    leg.slide_decay = 60000;
    d->core.legs.push_back(leg);
    LegClassRecord& c = d->leg_classes[kPoseLegClass];
    c.radius = kOne;
    // Fills all motion slots before slot 28, the motion make_pose_fighter starts, gets its own
    // row; in the other order the loop would overwrite it.
    for (int s = 0; s < LegClassRecord::kMotionSlots; ++s) {
        c.timing[s] = MotionTimingRow{0, 8 * kOne, 30 * kOne, 40 * kOne};
    }
    c.timing[28] = MotionTimingRow{0, 0, 60 * kOne, 60 * kOne};
    // The head sits half a unit above the tip node.
    c.attachments[13].a[1] = kOne / 2;

    // Children are named by their position in this vector, so a node inserted in the middle shifts
    // the indices after it, in the children lists, in n[8] below and in tests that edit nodes by
    // number.
    std::vector<SkeletonNode>& n = d->skeleton_nodes;
    n.push_back(node(0, 2, 0, 0, kOne, 0, {1, 5, 8})); // 0 root motion
    // Tracks index the clip built below: 0 moves the root, 1 turns the tip.
    n[0].track = 0;
    n.push_back(node(SkeletonNode::kLegChain, 0, 20, kOne / 2, 0, 0, {2})); // 1
    n.push_back(node(0, 0, 1, 0, 0, 0, {3}));                               // 2 upper
    n.push_back(node(0, 0, 2, kUpperLegLength, 0, 0, {4}));                 // 3 lower
    // back() is node 3 only until the next push_back.
    n.back().bend = 1;
    n.push_back(node(0, 0, 3, 2 * kOne, 0, 0, {}));                                // 4 foot
    n.push_back(node(SkeletonNode::kLegChain, 0, 20, -kOne / 2, 0, 0, {6}));       // 5
    n.push_back(node(0, 0, 4, 0, 0, 0, {7}));                                      // 6 upper
    n.push_back(node(SkeletonNode::kShortChainEnd, 0, 5, 3 * kOne / 2, 0, 0, {})); // 7
    n.push_back(node(0, 0x4 | 0x80000000u, 6, 0, 3 * kOne, 0, {9, 10}));           // 8 tip
    n[8].track = 1;
    n.push_back(node(0, 0x40, 7, kOne, 0, 0, {}));     // 9 arm mount
    n.push_back(node(0, 0x20000, 20, 0, kOne, 0, {})); // 10 attachment

    FighterModel m;
    m.id = kPoseModelId;
    m.body_class = 0;
    m.leg_class = kPoseLegClass;
    m.part_roots[0] = kRootNode;
    FixedClipMap& clips = m.clip_maps[0];
    // All motion slots play clip 0, the one pushed below, so the curves are the same whatever
    // motion runs.
    clips.slot_clips.assign(LegClassRecord::kMotionSlots, 0);
    FixedClip clip(2);
    clip[0].flags = FixedTrack::kTranslates;
    clip[0].translate[1] = linear_motion_curve(kOne, kOne, 30);
    clip[0].translate[2] = linear_motion_curve(0, 3 * kOne, 30);
    clip[1].flags = FixedTrack::kRotates;
    // 20000 is about 0.305 radian, or 17.5 degrees.
    clip[1].rotate[1] = linear_motion_curve(0, 20000, 30); // the torso swings a little
    clips.clips.push_back(clip);

    m.mount_present[2] = 1;
    MountBlock b0;
    // -1 means no parent block, so b0 hangs from the mount frame: with the tip at 4.0 it sits at
    // 4.5. b1 names block 0 as its parent, so b0 has to stay first in the list.
    b0.parent = -1;
    b0.position[1] = kOne / 2;
    MountBlock b1;
    b1.parent = 0;
    b1.position[2] = kOne;
    b1.flags = MountBlock::kFollows;
    m.blocks[2] = {b0, b1};
    WeaponMotionDesc& motion = m.block_motion[2];
    motion.has_tracks = 1;
    motion.has_states = 1;
    motion.open_end = 10 * kOne;
    motion.fire_end = 14 * kOne;
    motion.end = 20 * kOne;
    WeaponMotionDesc::NodeTrack t;
    // Node 1 is b1, and its curve spans the 10 ticks up to open_end.
    t.node = 1;
    t.flags = 0x40;
    t.curves[4] = linear_motion_curve(0, kOne, 10);
    motion.tracks.push_back(t);
    m.muzzles[2] = {MuzzleEntry{0, 0, kOne, 1}};
    // The references clips and motion point into m, so nothing may be set through them after this
    // move.
    d->fighter_models.push_back(std::move(m));
    return d;
}

FighterSlot make_pose_fighter(const BattleData& data, std::int32_t x, std::int32_t z)
{
    // Fields not set below stay 0, among them position[1], which puts the fighter at floor height.
    FighterSlot f{};
    FighterBuildRecord build{};
    // Body and leg 0 pick the fixture's single rows, so 0 cannot stand for an empty place; chip,
    // weapons and options use -1.
    build.body = 0;
    build.leg = 0;
    build.chip = -1;
    for (std::int32_t& w : build.weapons) {
        w = -1;
    }
    for (std::int32_t& o : build.options) {
        o = -1;
    }
    f.in_use = 1;
    f.seat = 0;
    const std::int32_t buttons[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    init_pad_button_map(buttons, f.button_map);
    fighter_mobility(f, data, build);
    f.loadout_id = kPoseModelId;
    f.position[0] = x;
    f.position[2] = z;
    f.grounded = 1;
    f.combat.alive = 1;
    f.combat.durability = 1000 * kOne; // a live fighter with none left is knocked out
    // Marker -1 gives the old pose a blend weight of 0.
    f.motion_marker = -1;
    // -1 marks an attach point as unfilled; 0 would not do, as the head's point is stored with
    // kind 0.
    for (FighterPose::AttachPoint& a : f.pose.attach_points) {
        a.kind = -1;
        a.part = -1;
        a.slot = -1;
    }
    f.camera.mode = 1;
    f.camera.target_mode = 1;
    f.camera.shake_b = 65536;
    // Eye and target start at the same point, 1.0 above the fighter: for a fighter at the origin
    // both are (0, 65536, 0).
    for (int i = 0; i < 3; ++i) {
        f.camera.eye[i] = static_cast<std::uint32_t>(f.position[i] + (i == 1 ? kOne : 0));
        f.camera.target[i] = f.camera.eye[i];
    }
    fighter_set_motion(f, data, 28, kMoveStand, 0, 0);
    // Comes last because the pose is worked out from the position, model and motion set above.
    unit_pose_refresh(f, data);
    return f;
}
