/*
 * Steps a weapon's opening, firing, holding and closing animation tick by tick and checks its
 * state, clock and sampled node values. A request just records the wanted next state in the slot,
 * and the following update acts on it, samples the tracks at the current frame and then advances
 * the clock. Tests therefore alternate weapon_motion_request and update, and count ticks to pin
 * where each frame range ends.
 */
#include "world/weapons/weapon_motion.h"

#include <gtest/gtest.h>

#include "world/fixed/fixed_point.h"

namespace {

using fixed::kOne;

// Bundles a motion description, its slot and the arrays the update writes to, so each test starts
// from a freshly reset clip.
struct Player {
    WeaponMotionDesc desc;
    WeaponSlot slot{};
    std::int32_t tr[16][3] = {};
    std::uint32_t rot[16][3] = {};

    explicit Player(bool states)
    {
        desc.has_tracks = 1;
        desc.has_states = states ? 1 : 0;
        // With states, the ends split the clip into opening 0 to 10, firing 10 to 14 and closing
        // 14 to 20.
        desc.open_end = 10 * kOne;
        desc.fire_end = 14 * kOne;
        desc.end = 20 * kOne;
        WeaponMotionDesc::NodeTrack t;
        t.node = 1;
        t.flags = 0x40 | 0x400;
        t.curves[4].kind = 0x4000;
        t.curves[4].present = 1;
        t.curves[4].keys = {20};
        // The value rises from 0 to 20 units over 20 frames, so tr[1][1] reads directly as the
        // frame sampled.
        t.curves[4].values = {0, 20 * kOne};
        t.curves[0].kind = 0;
        t.curves[0].present = 1;
        t.curves[0].values = {7};
        desc.tracks.push_back(t);
        // The reset takes its frame range from the description, so it must follow the lines that
        // fill it.
        weapon_motion_reset(slot, desc);
    }

    // The final 2 limits the update to nodes 0 and 1 of the 16 the arrays can hold.
    void update(bool seated = true) { weapon_motion_update(slot, desc, seated, tr, rot, 2); }
};

TEST(WeaponMotion, OpenHoldCloseCycle)
{
    Player p(true);
    EXPECT_EQ(p.slot.motion_last, 20 * kOne);
    weapon_motion_request(p.slot, p.desc, kWeaponMotionFiring);
    // A fire wish at rest becomes an opening, since the weapon has to open before it can fire.
    EXPECT_EQ(p.slot.motion_next, kWeaponMotionOpening);
    p.update();
    EXPECT_EQ(p.slot.motion_state, kWeaponMotionOpening);
    EXPECT_EQ(p.slot.motion_frame, kOne);
    EXPECT_EQ(p.tr[1][1], 0) << "the tracks are sampled before the clock moves";
    p.update();
    EXPECT_EQ(p.tr[1][1], kOne);
    EXPECT_EQ(p.tr[0][1], 0) << "node 0 is never animated";
    // 7 / 65536 radian is 73012 angle units, cut towards zero to 65536.
    EXPECT_EQ(p.rot[1][0], 65536u);
    int ticks = 2;
    while (p.slot.motion_state == kWeaponMotionOpening && ticks < 100) {
        p.update();
        ++ticks;
    }
    // Tick n samples frame n - 1, so the tick that samples the opening's last frame, 10, is the
    // 11th.
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(p.slot.motion_state, kWeaponMotionHolding);
    const std::int32_t frame = p.slot.motion_frame;
    for (int i = 0; i < 89; ++i) {
        p.update();
        ASSERT_EQ(p.slot.motion_state, kWeaponMotionHolding) << i;
        ASSERT_EQ(p.slot.motion_frame, frame);
    }
    p.update();
    EXPECT_EQ(p.slot.motion_state, kWeaponMotionClosing) << "held open 90 ticks, then closes";
    EXPECT_EQ(p.slot.motion_hold, 0);
    // Closing begins at 14 and so skips the firing frames.
    EXPECT_EQ(p.slot.motion_first, 14 * kOne);
    // The bound keeps a motion that never closes from hanging the test.
    while (p.slot.motion_state == kWeaponMotionClosing && ticks < 300) {
        p.update();
        ++ticks;
    }
    EXPECT_EQ(p.slot.motion_state, kWeaponMotionRest);
}

TEST(WeaponMotion, ComputerPilotsNeverOpen)
{
    Player p(true);
    weapon_motion_request(p.slot, p.desc, kWeaponMotionFiring);
    for (int i = 0; i < 5; ++i) {
        p.update(false);
    }
    EXPECT_EQ(p.slot.motion_state, kWeaponMotionRest);
    // The wish is not lost. It stays pending for as long as the updates report no seated pilot.
    EXPECT_EQ(p.slot.motion_next, kWeaponMotionOpening);
}

TEST(WeaponMotion, FireWhileOpenPlaysTheShotRange)
{
    Player p(true);
    weapon_motion_request(p.slot, p.desc, kWeaponMotionFiring);
    for (int i = 0; i < 11; ++i) {
        p.update();
    }
    ASSERT_EQ(p.slot.motion_state, kWeaponMotionHolding);
    weapon_motion_request(p.slot, p.desc, kWeaponMotionFiring);
    // This tick samples frame 10 and the next four sample 11 to 14, after which the weapon holds
    // again.
    p.update();
    EXPECT_EQ(p.slot.motion_state, kWeaponMotionFiring);
    EXPECT_EQ(p.slot.motion_first, 10 * kOne);
    EXPECT_EQ(p.slot.motion_last, 14 * kOne);
    for (int i = 0; i < 4; ++i) {
        p.update();
    }
    EXPECT_EQ(p.slot.motion_state, kWeaponMotionHolding);
}

TEST(WeaponMotion, CloseWhileOpeningRestartsTheOpening)
{
    Player p(true);
    weapon_motion_request(p.slot, p.desc, kWeaponMotionFiring);
    for (int i = 0; i < 5; ++i) {
        p.update();
    }
    weapon_motion_request(p.slot, p.desc, kWeaponMotionClosing);
    // The close wish rewinds the clock but leaves the state at opening. The whole opening
    // therefore plays again in 11 ticks, and the pending wish then leads straight to closing
    // without a hold.
    EXPECT_EQ(p.slot.motion_frame, 0);
    EXPECT_EQ(p.slot.motion_next, kWeaponMotionClosing);
    int ticks = 0;
    while (p.slot.motion_state == kWeaponMotionOpening && ticks < 100) {
        p.update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(p.slot.motion_state, kWeaponMotionClosing);
}

TEST(WeaponMotion, WithoutStatesEachRequestPlaysTheWholeClipOnce)
{
    // The open and fire ends (10 and 14 here) mean nothing without states: a shot restarts
    // the clock at the range's first frame and plays the reset's range 0..20, one frame a
    // tick, sampling frames 0, 1, .., 20; the tick that samples frame 20 wraps back to rest.
    Player p(false);
    weapon_motion_request(p.slot, p.desc, kWeaponMotionOpening);
    EXPECT_EQ(p.slot.motion_next, kWeaponMotionRest) << "only a fire wish counts";
    // The second pass starts with the clock left at frame 1, so it proves that a shot rewinds to
    // 0.
    for (int shot = 0; shot < 2; ++shot) {
        weapon_motion_request(p.slot, p.desc, kWeaponMotionFiring);
        p.update();
        EXPECT_EQ(p.slot.motion_state, kWeaponMotionFiring) << shot;
        EXPECT_EQ(p.slot.motion_first, 0) << shot;
        EXPECT_EQ(p.slot.motion_last, 20 * kOne) << shot;
        EXPECT_EQ(p.tr[1][1], 0) << shot << ": the first tick samples frame 0";
        int ticks = 1;
        while (p.slot.motion_state == kWeaponMotionFiring && ticks < 100) {
            p.update();
            ++ticks;
            if (ticks == 2) {
                EXPECT_EQ(p.tr[1][1], kOne) << shot;
            }
        }
        EXPECT_EQ(ticks, 21) << shot;
        EXPECT_EQ(p.tr[1][1], 20 * kOne) << shot << ": the last tick samples frame 20";
        EXPECT_EQ(p.slot.motion_state, kWeaponMotionRest) << shot;
        // After sampling frame 20 the clock moves to 21 and wraps by the range's 20 frames to 1,
        // where it stays during rest.
        EXPECT_EQ(p.slot.motion_frame, kOne) << shot;
        p.update();
        EXPECT_EQ(p.slot.motion_state, kWeaponMotionRest) << shot << ": rest plays nothing";
        EXPECT_EQ(p.slot.motion_frame, kOne) << shot;
    }
}

TEST(WeaponMotion, RequestTable)
{
    const struct {
        // States and wishes share one numbering: 0 rest, 1 opening, 2 firing, 3 holding, 4
        // closing. So {3, 2, 2} fires at once from an open weapon, while {4, 2, 1} has to reopen a
        // closing one first.
        std::int32_t state, wish, next;
    } cases[] = {
        // 9 marks a wish that leaves the recorded next state alone.
        {0, 1, 1}, {0, 2, 1}, {0, 4, 9}, {1, 2, 9}, {1, 4, 4}, {2, 4, 4}, {2, 1, 9}, {2, 2, 9},
        {3, 2, 2}, {3, 4, 4}, {3, 1, 9}, {4, 1, 1}, {4, 2, 1}, {4, 0, 0}, {4, 3, 9},
    };
    for (const auto& c : cases) {
        // A new player for each row keeps a rewound clock or changed state from reaching the next
        // one.
        Player p(true);
        p.slot.motion_state = c.state;
        p.slot.motion_next = 9;
        weapon_motion_request(p.slot, p.desc, c.wish);
        EXPECT_EQ(p.slot.motion_next, c.next) << c.state << " " << c.wish;
    }
}

} // namespace
