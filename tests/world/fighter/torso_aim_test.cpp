#include "world/fighter/torso_aim.h"

#include <gtest/gtest.h>

#include <memory>

#include "world/data/battle_data.h"
#include "world/pose/pose_fixture.h"

namespace {

constexpr std::uint32_t kRecentre = 0x4000;

std::unique_ptr<FighterSlot> fighter()
{
    return std::make_unique<FighterSlot>();
}

std::uint32_t angle(std::int64_t v)
{
    return static_cast<std::uint32_t>(v);
}

TEST(TorsoAim, RecentreHeldThenReleasedHandsTheTorsoYawToTheHeading)
{
    auto f = fighter();
    f->camera.aim_pitch = 0x10000000;
    f->torso_yaw = f->torso_yaw_hold = 0x08000000;
    f->buttons = kRecentre;
    fighter_torso_aim(*f);
    // Held: 15/16 of the pitch and of the kept torso yaw; the yaw given up goes to the heading.
    EXPECT_EQ(f->camera.recentre_timer, 15);
    EXPECT_EQ(f->camera.aim_pitch, 0x0F000000u);
    EXPECT_EQ(f->torso_yaw, 0x07800000u);
    EXPECT_EQ(f->heading, 0x00800000u);
    EXPECT_EQ(f->camera.yaw_delta, 0x00800000u);
    EXPECT_EQ(f->camera.torso_turning, 1);

    f->buttons = 0;
    fighter_torso_aim(*f);
    EXPECT_EQ(f->camera.recentre_timer, 14);
    EXPECT_EQ(f->camera.aim_pitch, 0x0E000000u); // 14/16 of the pitch kept when the hold began
    EXPECT_EQ(f->torso_yaw, 0x07000000u);
    EXPECT_EQ(f->heading, 0x01000000u);
    // 13/16 down to 1/16, then 0 on the fifteenth tick after the release.
    for (int tick = 0; tick < 14; ++tick) {
        fighter_torso_aim(*f);
    }
    EXPECT_EQ(f->camera.recentre_timer, 0);
    EXPECT_EQ(f->camera.aim_pitch, 0u);
    EXPECT_EQ(f->torso_yaw, 0u);
    EXPECT_EQ(f->heading, 0x08000000u);

    // The fade is over: the normal aim step runs again.
    fighter_torso_aim(*f);
    EXPECT_EQ(f->camera.torso_turning, 0);
    EXPECT_EQ(f->camera.yaw_delta, 0u);
    EXPECT_EQ(f->heading, 0x08000000u);
}

TEST(TorsoAim, PitchLimitIsAnEighthTurnAndGrowsWithAHeldStick)
{
    auto f = fighter();
    f->camera.aim_pitch = 0x30000000;
    fighter_torso_aim(*f);
    EXPECT_EQ(f->camera.aim_pitch, 0x200005F3u) << "pi/4 in angle units";
    EXPECT_EQ(f->camera.aim_momentum, 0u);

    // Full stick: momentum 3363 (5.1%), limit (pi/4 + 3363 pi/8 / 65536) = 0x20D24455; the
    // pitch rises by 1.5 degrees (17895698) and is held at the limit.
    f->camera.aim_pitch = 0x20000000;
    f->stick_aim = 65536;
    fighter_torso_aim(*f);
    EXPECT_EQ(f->camera.aim_momentum, 3363u);
    EXPECT_EQ(f->camera.aim_pitch, 0x20D24455u);

    f->camera.aim_pitch = angle(-0x10000000);
    f->stick_aim = -65536;
    fighter_torso_aim(*f);
    EXPECT_EQ(f->camera.aim_pitch, angle(-0x10000000 - 17895698));
}

TEST(TorsoAim, SideStickTurnsTheTorsoOnlyInPreferredControl)
{
    struct Case {
        std::int32_t control_flags;
        std::uint32_t torso_before;
        std::int32_t side;
        std::int32_t turn_rate;
        std::uint32_t torso_after;
    };
    const Case cases[] = {
        {0, 0, 32768, 1193119, angle(-596560)},          // half the turn rate, rounded half away
        {1, 0, 32768, 1193119, 0},                       // standard control: side steps instead
        {0, 0x20000000, -65536, 0x01000000, 0x20000019}, // held at the torso limit
        {0, angle(-0x20000000), 65536, 0x01000000, angle(-0x20000019)},
    };
    for (const Case& c : cases) {
        auto f = fighter();
        f->control_flags = c.control_flags;
        f->torso_yaw = c.torso_before;
        f->stick_side = c.side;
        f->turn_rate = c.turn_rate;
        fighter_torso_aim(*f);
        EXPECT_EQ(f->torso_yaw, c.torso_after) << c.control_flags << " " << c.side;
        EXPECT_EQ(f->torso_yaw_hold, c.torso_after);
        EXPECT_EQ(f->camera.quarter_pending, 0u) << "no quarter turns outside beginner mode";
    }
}

TEST(TorsoAim, BeginnerSidePushTurnsTheBodyAQuarterAtEightTenthsOfTheTurnRate)
{
    auto f = fighter();
    f->camo.beginner = 1;
    f->turn_rate = 0x02000000;
    f->stick_side = 40000;
    fighter_torso_aim(*f);
    EXPECT_EQ(f->camera.quarter_pending, 0xC0000000u);
    EXPECT_EQ(f->camera.torso_turning, 0);
    EXPECT_EQ(f->heading, 0u);
    EXPECT_EQ(f->torso_yaw, 0u) << "beginners turn the body, not the torso";

    // 0.8 x 0x02000000 = 26843648 a tick toward the pending quarter turn.
    f->stick_side = 0;
    fighter_torso_aim(*f);
    EXPECT_EQ(f->camera.torso_turning, 1);
    EXPECT_EQ(f->heading, angle(-26843648));
    EXPECT_EQ(f->camera.quarter_pending, angle(-0x40000000 + 26843648));

    // A turn of the turn stick drops the rest of it.
    f->stick_turn = 1;
    fighter_torso_aim(*f);
    EXPECT_EQ(f->heading, angle(-26843648));
    EXPECT_EQ(f->camera.quarter_pending, 0u);
}

TEST(TorsoFollow, ViewFollowsHeadingAndTorsoWithinTheTorsoLimit)
{
    const auto data = make_pose_fixture();
    FighterSlot f = make_pose_fighter(*data, 0, 0);
    f.camera.yaw = 0;
    f.camera.yaw_delta = 0;
    f.camera.pitch = 0;
    f.heading = 0x10000000;
    f.torso_yaw = 0;
    f.camera.aim_pitch = 0x30000000;
    f.pose.tip_origin[0] = 3 * 65536;
    f.pose.tip_origin[1] = 9 * 65536;
    f.pose.tip_origin[2] = -2 * 65536;
    f.position[0] = 65536;
    f.position[1] = 2 * 65536;
    f.position[2] = 65536;
    fighter_torso_follow(f, *data, nullptr);
    EXPECT_EQ(f.camera.yaw, 43847680u); // 0x10000000 x 10705 / 65536
    // The pitch follows the aim held at the torso limit: 0x20000019 x 10705 / 65536, rounded.
    EXPECT_EQ(f.camera.pitch, 87695364u);
    EXPECT_EQ(f.camera.look_offset[0], angle(2 * 65536));
    EXPECT_EQ(f.camera.look_offset[1], angle(7 * 65536));
    EXPECT_EQ(f.camera.look_offset[2], angle(-3 * 65536));
}

} // namespace
