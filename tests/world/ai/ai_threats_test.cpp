#include <gtest/gtest.h>

#include <memory>

#include "world/ai/ai_helpers.h"
#include "world/ai/ai_threats.h"
#include "world/data/battle_data.h"
#include "world/support/index_rand_table.h"

namespace {

using fixed::kOne;

// A pilot at the origin facing +z, with a rand table that draws its own index unless a
// test steers the next draw.
struct ThreatPilot {
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    std::unique_ptr<World> world = std::make_unique<World>();

    explicit ThreatPilot(std::int32_t level)
    {
        fill_index_rand_table(data->rand_table);
        world->battle_data = data;
        FighterSlot& f = world->fighters[0];
        f.in_use = 1;
        f.seat = -1;
        f.front_point[2] = kOne;
        world->ai[0].level = level;
        world->random = 10;
    }

    AiPilotContext context() { return ai_context(*world, 0); }

    void next_draw(std::int32_t value) { rand_table_set_after(data->rand_table, world->random, value); }

    AiThreatSense sense(bool defensive)
    {
        AiThreatSense s;
        s.defensive = defensive;
        s.cone = ai_threat_cone(world->ai[0].level);
        s.facing = {0, 0, kOne};
        return s;
    }
};

ThreatView::Summary shot_at(std::int32_t z, std::int32_t vz)
{
    ThreatView::Summary e;
    e.shot = 0;
    e.position[2] = z;
    e.motion[2] = vz;
    return e;
}

TEST(AiThreats, ThreatTest)
{
    // A chance p of 255 succeeds while (255 x r) >> 15 <= p: p = 200 holds up to r = 25828,
    // p = 245 up to r = 31611.
    struct Case {
        const char* what;
        std::int32_t level;
        bool defensive, quick;
        std::int32_t z, vz; // the shot's place and speed along z
        std::int32_t draw;  // -1: no draw is made
        bool expected;
    };
    const Case cases[] = {
        // p = 2 L x (D / 5.0): 0 at level 0.
        {"level 0, in front", 0, false, false, 10 * kOne, -kOne, -1, false},
        {"level 50, in front, 200 holds", 50, false, false, 10 * kOne, -kOne, 25828, true},
        {"level 50, in front, 200 fails", 50, false, false, 10 * kOne, -kOne, 25829, false},
        {"level 50, from behind", 50, false, false, -10 * kOne, kOne, -1, false},
        {"defensive, from behind, 245 holds", 50, true, false, -10 * kOne, kOne, 31611, true},
        {"defensive, from behind, 245 fails", 0, true, false, -10 * kOne, kOne, 31612, false},
        {"defensive, moving away", 0, true, false, -10 * kOne, -kOne, 31611, true},
        {"defensive, moving away, quick", 0, true, true, -10 * kOne, -kOne, -1, false},
        {"level 50, moving away", 50, false, false, 10 * kOne, kOne, -1, false},
        // 17 |v| + 1.5 = 18.5 at speed 1.0.
        {"defensive, beyond 18.5", 0, true, false, -(18 * kOne + kOne / 2 + 1), kOne, -1, false},
        {"defensive, at 18.5", 0, true, false, -(18 * kOne + kOne / 2), kOne, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThreatPilot p(c.level);
        if (c.draw >= 0) {
            p.next_draw(c.draw);
        }
        const ThreatView::Summary e = shot_at(c.z, c.vz);
        EXPECT_EQ(ai_threat_test(p.context(), p.sense(c.defensive), e, c.quick), c.expected);
        EXPECT_EQ(p.world->random, c.draw >= 0 ? 11 : 10);
    }
    EXPECT_NEAR(ai_threat_cone(0), 63303, 2);  // cos 15 degrees
    EXPECT_NEAR(ai_threat_cone(45), 32768, 2); // cos 60 degrees
    EXPECT_EQ(ai_threat_cone(99), ai_threat_cone(45));
}

TEST(AiThreats, DodgesToARandomSide)
{
    struct Case {
        const char* what;
        std::int32_t age;
        std::int32_t random; // the chance draws random + 1, the dodge random + 2 (its own index)
        std::int32_t chance; // the value of the chance draw
        std::uint32_t buttons;
    };
    // An attacker 10.0 ahead with this pilot in its sight: p = 10 + round(10 x 15 / 30) x 4 = 30,
    // which holds up to r = 3983.
    const Case cases[] = {
        {"even dodge draw", 30, 10, 3983, 0x10},
        {"odd dodge draw", 30, 11, 3983, 0x20},
        {"chance fails", 30, 10, 3984, 0},
        {"not a 15th step", 31, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThreatPilot p(10);
        World& w = *p.world;
        w.random = c.random;
        p.next_draw(c.chance);
        w.ai[0].age = c.age;
        w.fighters[0].buttons = 0x30;
        w.fighters[1].in_use = 1;
        w.fighters[1].position[2] = 10 * kOne;
        w.combat.shots[3].owner = 5; // fighter 1's
        w.combat.threats[0].lasers[0] = 3;
        w.combat.threats[0].laser_count = 1;
        w.huds[0].sighted_by[1] = 1;
        ai_evade_threats(p.context());
        EXPECT_EQ(w.fighters[0].buttons, c.buttons == 0 ? 0x30u : c.buttons);
    }
}

TEST(AiThreats, SeenIncomingShotsAreSkipped)
{
    for (const bool seen : {false, true}) {
        SCOPED_TRACE(seen);
        ThreatPilot p(0);
        p.world->ai[0].aggressive = 1; // defensive: 245
        World& w = *p.world;
        w.combat.shots[2].position[2] = -10 * kOne;
        w.combat.shots[2].velocity[2] = kOne;
        w.combat.shots[2].seen_mask = seen ? 1 : 2;
        w.combat.threats[0].incoming[0] = 2;
        w.combat.threats[0].incoming_count = 1;
        p.next_draw(0);
        ai_evade_threats(p.context());
        // The dodge draws index 12 (even): 0x10.
        EXPECT_EQ(w.fighters[0].buttons, seen ? 0u : 0x10u);
        EXPECT_EQ(w.random, seen ? 10 : 12);
    }
}

} // namespace
