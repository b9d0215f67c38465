#include <gtest/gtest.h>

#include <memory>

#include "world/ai/ai_helpers.h"
#include "world/ai/ai_steering.h"
#include "world/data/battle_data.h"

namespace {

using fixed::kOne;

constexpr std::int32_t kUnset = 0x1234; // an axis value no rule writes
// A turn rate of 1/256 turn: 2^24 x 105414357 / 2^40 = 1608.497 rounds to 1608 radians (16.16).
constexpr std::uint32_t kTurnRate = 0x01000000;
constexpr std::int32_t kD = 1608;

struct Pilot {
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    std::unique_ptr<World> world = std::make_unique<World>();

    Pilot()
    {
        world->battle_data = data;
        FighterSlot& f = world->fighters[0];
        f.in_use = 1;
        f.seat = -1;
        f.turn_rate = kTurnRate;
        AiState& ai = world->ai[0];
        ai.target = ai.view_target = 1;
        ai.want_forward = ai.want_turn = ai.want_aim = ai.want_side = kUnset;
    }

    AiPilotContext context() { return ai_context(*world, 0); }
    AiState& ai() { return world->ai[0]; }
    HudState::View& view() { return world->huds[0].views[1]; }
};

TEST(AiSteering, TurnTowardTheTarget)
{
    struct Case {
        const char* what;
        std::int32_t mode;
        std::int32_t bearing, elevation;
        std::int32_t turn, side, aim;
        bool recentre;
    };
    const Case cases[] = {
        {"straight ahead: no turn, side kept", 12, 0, 0, 0, kUnset, 0, false},
        // 100 degrees is 1.745 rad: beyond pi/2, full turn and side, the aim left alone.
        {"100 degrees right", 12, 114382, 0, -kOne, -kOne, kUnset, true},
        {"100 degrees left", 12, -114382, 0, kOne, kOne, kUnset, true},
        {"beyond 4 D", 12, 4 * kD + 1, 0, -kOne, -kOne, kUnset, true},
        // Between 2 D and 4 D: full turn, side -e / 2 D = -1.5.
        {"3 D right", 12, 3 * kD, 0, -kOne, -98304, 0, false},
        {"3 D right, side only", 4, 3 * kD, 0, kUnset, -98304, 0, false},
        // Within 2 D: turn -e / 2 D = 0.5, the side untouched.
        {"D left", 12, -kD, 0, 32768, kUnset, 0, false},
        // Elevation within 3 degrees of the pitch: aim (p - g) / 3431 = -1000 / 3431.
        {"slightly above", 12, 0, 1000, 0, kUnset, -19101, false},
        {"well above", 12, 0, 5000, 0, kUnset, -kOne, false},
        {"well below", 12, 0, -5000, 0, kUnset, kOne, false},
        {"well above, aim kept", 13, 0, 5000, 0, kUnset, kUnset, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pilot p;
        p.view().bearing = c.bearing;
        p.view().elevation = c.elevation;
        ai_turn_toward(p.context(), c.mode);
        EXPECT_EQ(p.ai().want_turn, c.turn);
        EXPECT_EQ(p.ai().want_side, c.side);
        EXPECT_EQ(p.ai().want_aim, c.aim);
        EXPECT_EQ(p.ai().want_forward, kUnset);
        EXPECT_EQ((p.world->fighters[0].buttons & kAiButtonRecentre) != 0, c.recentre);
    }
    Pilot none;
    none.ai().target = -1;
    none.view().bearing = 114382;
    ai_turn_toward(none.context(), 12);
    EXPECT_EQ(none.ai().want_turn, kUnset);
    EXPECT_EQ(none.world->fighters[0].buttons, 0u);
}

TEST(AiSteering, TurnAwayFromTheTarget)
{
    struct Case {
        const char* what;
        std::int32_t bearing;
        std::int32_t turn, side;
    };
    // b = e - pi, the bearing of the way away from the target.
    const Case cases[] = {
        {"target straight ahead", 0, kOne, kOne},
        {"target straight behind", 205887, 0, kUnset},
        // b = -3 D: full turn toward +, side -b / 2 D = 1.5.
        {"target nearly behind", 205887 - 3 * kD, kOne, 98304},
        // b = D / 2: turn -b / 2 D = -0.25.
        {"target just past behind", 205887 + kD / 2, -16384, kUnset},
        // |b| beyond pi/2: both take s, +1.0 below e = pi + 1.
        {"target a quarter of pi off ahead", 51472, kOne, kOne},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pilot p;
        p.view().bearing = c.bearing;
        ai_turn_away(p.context());
        EXPECT_EQ(p.ai().want_turn, c.turn);
        EXPECT_EQ(p.ai().want_side, c.side);
        EXPECT_NE(p.world->fighters[0].buttons & kAiButtonRecentre, 0u);
    }
}

TEST(AiSteering, SteerToAPoint)
{
    struct Case {
        const char* what;
        std::int32_t x, z;
        std::int32_t result, forward, turn;
    };
    // Heading 0, the fighter at the origin: u = -x and w = -z of the point.
    const Case cases[] = {
        {"ahead", 0, 10 * kOne, 1, kOne, 0},
        {"behind", 0, -10 * kOne, 2, -kOne, kOne},
        {"behind, a little to the side", kOne, -10 * kOne, 2, -65211, -kOne}, // L = 10.0499
        // u = -3, w = -4, L = 5: forward 0.8, turn -0.6.
        {"ahead to the side", 3 * kOne, 4 * kOne, 1, 52429, -39322},
        {"on the spot", 0, 0, 0, 0, 0},
        {"nearer than 0.01", 400, 400, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pilot p;
        EXPECT_EQ(ai_steer_to(p.context(), c.x, c.z), c.result);
        EXPECT_EQ(p.ai().want_forward, c.forward);
        EXPECT_EQ(p.ai().want_turn, c.turn);
    }
    Pilot p;
    EXPECT_EQ(ai_facing(p.context()), (fixed::Vec3{0, 0, 0})); // front point on the position
    p.world->fighters[0].front_point[2] = 3 * kOne;
    EXPECT_EQ(ai_facing(p.context()), (fixed::Vec3{0, 0, kOne}));
}

} // namespace
