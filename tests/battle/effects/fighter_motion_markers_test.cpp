/*
 * Checks which contact markers a fighter's motion passed between two world states, and the
 * conditions under which none are reported. The rig builds a before and after pair whose motion
 * time crosses a key; each test then asks for the marker bits, either as built or after one
 * change.
 */
#include "battle/effects/fighter_motion_markers.h"

#include <gtest/gtest.h>

#include "battle/sound/footstep_contact_mask.h"
#include "battle/sound/sound_test_worlds.h"

namespace {

// Fighter 0 on a model whose one contact node has a key on every frame, its motion time
// moved across frame 12.
struct MotionMarkersRig {
    sound_test::WorldPair worlds;

    MotionMarkersRig()
    {
        FighterSlot& f = worlds.place(0, 0);
        f.loadout_id = 7;
        f.grounded = 1;
        f.move_state = 0;
        // Both sides share state 0, so the crossing lies within one motion.
        worlds.before->fighters[0].move_state = 0;
        sound_test::add_contact_model(*worlds.data, 7);
        sound_test::cross_key(f, 12);
    }

    FighterSlot& fighter() { return worlds.after->fighters[0]; }
    // Computed anew on each call, so changes made to the rig beforehand count.
    std::uint32_t markers()
    {
        return fighter_motion_markers(*worlds.after, worlds.before->fighters[0], fighter());
    }
};

TEST(FighterMotionMarkers, CrossedMarkerNodesInGraphOrder)
{
    MotionMarkersRig rig;
    // The model's one contact node gives bit 0, and the footstep sound's mask must agree with it.
    EXPECT_EQ(rig.markers(), 1u);
    EXPECT_EQ(rig.markers(),
              footstep_contact_mask(*rig.worlds.after, rig.worlds.before->fighters[0], rig.fighter()));
}

TEST(FighterMotionMarkers, NoneWhen)
{
    struct Case {
        const char* name;
        void (*change)(MotionMarkersRig&);
    };
    // Each change takes away one condition from a rig that would otherwise report 1.
    const Case cases[] = {
        {"no BattleData", [](MotionMarkersRig& r) { r.worlds.after->battle_data.reset(); }},
        {"absent fighter", [](MotionMarkersRig& r) { r.fighter().in_use = 0; }},
        {"motion flag clear", [](MotionMarkersRig& r) { r.fighter().grounded = 0; }},
        {"state 10", [](MotionMarkersRig& r) { r.fighter().move_state = 10; }},
        {"time standing",
         [](MotionMarkersRig& r) { r.fighter().previous_motion_time = r.fighter().motion_time; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps one change from hiding another.
        MotionMarkersRig rig;
        c.change(rig);
        EXPECT_EQ(rig.markers(), 0u);
    }
}

} // namespace
