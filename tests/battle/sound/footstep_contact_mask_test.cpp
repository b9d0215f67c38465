/*
 * Checks which feet touch the ground in a step, given as a mask with one bit for each contact node
 * met while walking the fighter's skeleton. Each test builds a small skeleton and its clip tracks
 * with foot_model(), sets the motion time now and before with times(), and compares the mask. A
 * bit is set when the motion time passes a key of that node's track, or by a regular pulse while
 * the fighter slides. Bit numbers depend on walk order alone, so several tests use different keys
 * to tell the nodes apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/sound/footstep_contact_mask.h"
#include "battle/sound/sound_test_worlds.h"

namespace {

using sound_test::kOne;

// The node flag that makes a skeleton node a contact and so gives it a bit in the mask.
constexpr std::uint32_t kFootContact = 0x20000;

// Starts with a grounded fighter in state 0 in both worlds, with p() the current one and q() the
// one before. Loadout 7 has no model until foot_model() adds it, so that must come before mask().
struct FootRig {
    sound_test::WorldPair worlds;

    FootRig()
    {
        FighterSlot& f = worlds.place(0, 0);
        f.loadout_id = 7;
        f.grounded = 1;
        f.move_state = 0;
        worlds.before->fighters[0].move_state = 0;
    }

    FighterSlot& p() { return worlds.after->fighters[0]; }
    FighterSlot& q() { return worlds.before->fighters[0]; }
    std::uint32_t mask() { return footstep_contact_mask(*worlds.after, q(), p()); }
};

// Children are indexes into the model's node list, and a track of -1 means the node has none.
SkeletonNode foot_node(std::uint32_t flags, std::int32_t track, std::vector<std::int32_t> children = {},
                       std::int32_t type = 0)
{
    SkeletonNode n;
    n.flags = flags;
    n.track = track;
    n.children = std::move(children);
    n.type = type;
    return n;
}

// The list picks which set of extra keys is filled, and it must fit the flags: the tests pair
// 0x800 with list 0 and 0x1000 with list 1.
FixedTrack foot_track(std::uint32_t flags, std::vector<std::uint16_t> keys, int list = 0)
{
    FixedTrack t;
    t.flags = flags;
    t.extra_keys[list] = std::move(keys);
    return t;
}

// The model of loadout 7: the nodes, part 0's root, and one clip per part for motion 0.
void foot_model(BattleData& data, std::vector<SkeletonNode> nodes, std::vector<FixedTrack> part0,
                std::int32_t root1 = -1, std::vector<FixedTrack> part1 = {}, std::int32_t root2 = -1,
                std::vector<FixedTrack> part2 = {})
{
    data.skeleton_nodes = std::move(nodes);
    FighterModel m;
    m.id = 7;
    m.part_roots[0] = 0;
    m.part_roots[1] = root1;
    m.part_roots[2] = root2;
    std::vector<FixedTrack>* parts[3] = {&part0, &part1, &part2};
    for (int i = 0; i < 3; ++i) {
        // One entry, so only motion 0 has a clip; motion 3 finds none, which a case below relies
        // on.
        m.clip_maps[i].slot_clips = {0};
        m.clip_maps[i].clips.push_back(*parts[i]);
    }
    data.fighter_models = {m};
}

// Root 0 with one contact child on track 0, keys at frames 10 and 20.
void one_foot(FootRig& rig, std::uint32_t track_flags = 0x1000)
{
    foot_model(*rig.worlds.data, {foot_node(0, -1, {1}), foot_node(kFootContact, 0)},
               {foot_track(track_flags, {10, 20}, 1)});
}

void times(FighterSlot& f, double now, double before)
{
    // The cast goes through a signed integer because turning a negative double straight into an
    // unsigned one is undefined.
    f.motion_time = std::uint32_t(std::int32_t(now * kOne));
    f.previous_motion_time = std::uint32_t(std::int32_t(before * kOne));
}

// A key counts from the previous time up to but not including the current one, so a key at 10.0 is
// heard by the step that starts there and never twice. When time has wrapped back, keys up to one
// frame behind count: at 11.0 key 10 does, at 11.25 it does not. After a landing or a new motion,
// any key below the current time is enough.
TEST(FootstepContactMask, KeyCrossings)
{
    struct Case {
        const char* name;
        double now, before;
        bool same_motion, landed;
        std::uint32_t mask;
    };
    const Case cases[] = {
        {"crossed", 10.5, 9.5, true, false, 1},
        {"key at the previous time", 10.5, 10.0, true, false, 1},
        {"key at the current time", 10.0, 9.5, true, false, 0},
        {"between keys", 12.0, 11.0, true, false, 0},
        {"second key", 20.25, 19.75, true, false, 1},
        {"wrapped back past a key", 10.5, 30.0, true, false, 1},
        {"wrapped back, key a frame before", 11.0, 30.0, true, false, 1},
        {"wrapped back, key over a frame before", 11.25, 30.0, true, false, 0},
        {"landing allowance: any key below", 12.0, 11.0, true, true, 1},
        {"new motion: grounded allowance", 12.0, 11.0, false, false, 1},
        {"allowance, no key below", 5.0, 4.0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FootRig rig;
        one_foot(rig);
        times(rig.p(), c.now, c.before);
        rig.p().landed = c.landed ? 1 : 0;
        rig.q().motion = c.same_motion ? 0 : 4;
        EXPECT_EQ(rig.mask(), c.mask);
    }
}

TEST(FootstepContactMask, NoContactWhen)
{
    struct Case {
        const char* name;
        void (*change)(FootRig&);
    };
    const Case cases[] = {
        {"not grounded", [](FootRig& r) { r.p().grounded = 0; }},
        {"state 10", [](FootRig& r) { r.p().move_state = 10; }},
        {"time stands still", [](FootRig& r) { times(r.p(), 10.5, 10.5); }},
        {"not present", [](FootRig& r) { r.p().in_use = 0; }},
        {"no model", [](FootRig& r) { r.p().loadout_id = 8; }},
        {"no clip for the motion", [](FootRig& r) { r.p().motion = 3; }},
        {"no root", [](FootRig& r) { r.worlds.data->fighter_models[0].part_roots[0] = 5; }},
        {"no contact bits",
         [](FootRig& r) { r.worlds.data->fighter_models[0].clip_maps[0].clips[0][0].flags = 0x700; }},
        {"no such track", [](FootRig& r) { r.worlds.data->skeleton_nodes[1].track = 3; }},
        {"no battle data", [](FootRig& r) { r.worlds.after->battle_data.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FootRig rig;
        one_foot(rig);
        times(rig.p(), 10.5, 9.5);
        rig.q().motion = rig.p().motion;
        // The unchanged rig must give a contact first; otherwise a zero after the change would
        // prove nothing.
        ASSERT_EQ(rig.mask(), 1u);
        c.change(rig);
        // Matched again because one case changes the motion, and a difference would count as a new
        // motion.
        rig.q().motion = rig.p().motion;
        EXPECT_EQ(rig.mask(), 0u);
    }
}

// While sliding, tick counts of 12 and 18 set both bits, even for the node without a track. The
// only key, 50, is far from the times used, so no crossing can add to the result.
TEST(FootstepContactMask, PulseEverySixthLifeStep)
{
    for (const std::int32_t life : {11, 12, 13, 18}) {
        SCOPED_TRACE(life);
        FootRig rig;
        // A contact node with a track and one without.
        foot_model(*rig.worlds.data,
                   {foot_node(0, -1, {1, 2}), foot_node(kFootContact, 0), foot_node(kFootContact, -1)},
                   {foot_track(0x2000, {50})});
        times(rig.p(), 12.5, 12.0);
        rig.p().sliding = 1;
        rig.p().tick_count = life;
        EXPECT_EQ(rig.mask(), life % 6 == 0 ? 3u : 0u);
        rig.p().sliding = 0;
        EXPECT_EQ(rig.mask(), 0u);
    }
}

// Nodes 1, 4 and 5 get bits 0, 1 and 2. Key 10 is on track 0, which only node 4 uses among them,
// giving 0b010. If node 2 below the first contact were walked, node 4 would move up to bit 2.
TEST(FootstepContactMask, ContactsNumberedInWalkOrder)
{
    FootRig rig;
    // 0 root: 1 contact (its child 2 never visited), 3 plain with child 4 contact, 5 contact.
    foot_model(*rig.worlds.data,
               {foot_node(0, -1, {1, 3, 5}), foot_node(kFootContact, 1, {2}), foot_node(kFootContact, 0),
                foot_node(0, -1, {4}), foot_node(kFootContact, 0), foot_node(kFootContact, 1)},
               {foot_track(0x800, {10}), foot_track(0x800, {40})});
    times(rig.p(), 10.5, 9.5);
    EXPECT_EQ(rig.mask(), 0b010u);
    times(rig.p(), 40.5, 39.5);
    EXPECT_EQ(rig.mask(), 0b101u);
}

TEST(FootstepContactMask, LegChainsInThePoseWalksOrder)
{
    FootRig rig;
    // 1 hip chain: knee 2 (child 0), side contact 6; knee's ankle 3; ankle's foot 4; the
    // foot's contact 5. The hip's side children are walked before the foot's.
    foot_model(*rig.worlds.data,
               {foot_node(0, -1, {1}), foot_node(0, -1, {2, 6}, SkeletonNode::kLegChain),
                foot_node(0, -1, {3}), foot_node(0, -1, {4}), foot_node(0, -1, {5}),
                foot_node(kFootContact, 0), foot_node(kFootContact, 1)},
               {foot_track(0x800, {10}), foot_track(0x800, {40})});
    times(rig.p(), 10.5, 9.5);
    // A plain walk, child by child, would reach node 5 before node 6 and swap the two bits.
    EXPECT_EQ(rig.mask(), 0b10u) << "the foot's contact comes second";
    times(rig.p(), 40.5, 39.5);
    EXPECT_EQ(rig.mask(), 0b01u);
}

// The switch's children, 9 and 9, lie outside the four nodes, so the contacts can only be reached
// through the part roots. Part 0's track has no keys, so looking up a part's track in the wrong
// clip would give an empty mask.
TEST(FootstepContactMask, AttachedPartsWithTheirOwnTracks)
{
    FootRig rig;
    // 1 a part switch with two children: part 1's root 2 and part 2's root 3 are contacts,
    // each on track 0 of its own part's clip.
    foot_model(*rig.worlds.data,
               {foot_node(0, -1, {1}), foot_node(0, -1, {9, 9}, SkeletonNode::kPartSwitch),
                foot_node(kFootContact, 0), foot_node(kFootContact, 0)},
               {foot_track(0x800, {})}, 2, {foot_track(0x800, {10})}, 3, {foot_track(0x800, {20})});
    times(rig.p(), 10.5, 9.5);
    EXPECT_EQ(rig.mask(), 0b01u);
    times(rig.p(), 20.5, 19.5);
    EXPECT_EQ(rig.mask(), 0b10u);
}

// Node 1 lists the root as its child, so a walk without a limit would never end. Only the return
// is checked, not the mask.
TEST(FootstepContactMask, CyclicSkeletonEnds)
{
    FootRig rig;
    foot_model(*rig.worlds.data,
               {foot_node(0, -1, {1}), foot_node(0, -1, {0, 2}), foot_node(kFootContact, 0)},
               {foot_track(0x800, {10})});
    times(rig.p(), 10.5, 9.5);
    rig.mask(); // returns
    SUCCEED();
}

} // namespace
