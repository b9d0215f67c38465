#include "world/weapons/muzzle_aim.h"

#include <gtest/gtest.h>

#include "world/support/weapons_fixture.h"

namespace weapons_test {
namespace {

using fixed::Vec3;
using MuzzleAim = WeaponWorld;

// A fighter at the origin: every weapon node is the unit frame at (0, 1, 0), so each
// muzzle leaves from (0, 1, 0) with right +x, up +y and forward +z until it is turned.
TEST_F(MuzzleAim, BackWeaponsTurnTowardTheirAimPoint)
{
    const Vec3 kPoint{0, kOne, 0};
    const Vec3 kRight{kOne, 0, 0};
    const Vec3 kUp{0, kOne, 0};
    const Vec3 kForward{0, 0, kOne};
    struct Case {
        const char* what;
        int slot;
        std::int32_t lock_rule;
        Vec3 front_point;
        Vec3 lock_aim_point;
        Vec3 right, up, forward;
    };
    // D = (3, 0, 4): right = up x D / |up x D| = (0.8, 0, -0.6), up = D x right / |.| = +y,
    // forward = D / 5 = (0.6, 0, 0.8). D = (0, 0, -5): right -x, up +y, forward -z.
    const Case cases[] = {
        {"front point, rule 0",
         2,
         0,
         {3 * kOne, kOne, 4 * kOne},
         {},
         {52429, 0, -39322},
         kUp,
         {39322, 0, 52429}},
        {"lock aim point, rule 1", 3, 1, {}, {0, kOne, -5 * kOne}, {-kOne, 0, 0}, kUp, {0, 0, -kOne}},
        {"rule 2 keeps the node", 2, 2, {3 * kOne, kOne, 4 * kOne}, {}, kRight, kUp, kForward},
        {"arm slot keeps the node", 0, 0, {3 * kOne, kOne, 4 * kOne}, {}, kRight, kUp, kForward},
        {"aim point on the muzzle", 2, 0, kPoint, {}, kRight, kUp, kForward},
    };
    for (const Case& c : cases) {
        FighterSlot& f = add_fighter(0, 0, 0, 0);
        BattleWeaponRow row;
        row.lock_rule = c.lock_rule;
        const WeaponSlot& w = mount(0, c.slot, row);
        for (int i = 0; i < 3; ++i) {
            const std::int32_t front[3] = {c.front_point.x, c.front_point.y, c.front_point.z};
            const std::int32_t lock[3] = {c.lock_aim_point.x, c.lock_aim_point.y, c.lock_aim_point.z};
            f.front_point[i] = front[i];
            f.combat.lock_aim_point[i] = lock[i];
        }
        MuzzleFrame m;
        ASSERT_TRUE(muzzle_aim(data.get(), f, w, m)) << c.what;
        EXPECT_EQ(m.point, kPoint) << c.what;
        EXPECT_EQ(m.right, c.right) << c.what;
        EXPECT_EQ(m.up, c.up) << c.what;
        EXPECT_EQ(m.forward, c.forward) << c.what;
    }
}

} // namespace
} // namespace weapons_test
