#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/ai/ai_target.h"
#include "world/data/battle_data.h"
#include "world/support/index_rand_table.h"

namespace {

using fixed::kOne;

constexpr std::int32_t kConeWidth = 34315; // pi / 6, a level-0 pilot's view half-angles

// A level-0 computer pilot in slot 0; fighters 1 and 2 are seated, 3 is computer-piloted.
// The pilot's enemy list and view records are written by hand, all in view unless a case
// moves them.
struct TargetPilot {
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    std::unique_ptr<World> world = std::make_unique<World>();

    TargetPilot()
    {
        fill_index_rand_table(data->rand_table);
        world->battle_data = data;
        world->story.area_selected = 9; // no rumble group: no tickets, no ranks
        world->step_count = 10;         // past the zero hit steps of a fresh World
        world->random = 10;
        const std::int32_t seats[4] = {-1, 0, 1, -1};
        for (int i = 0; i < 4; ++i) {
            FighterSlot& f = world->fighters[i];
            f.in_use = 1;
            f.seat = seats[i];
            f.combat.alive = 1;
            f.combat.durability = 1000;
            f.camo.camo_state = 11;
        }
        AiState& ai = world->ai[0];
        ai.target = ai.view_target = ai.chase_target = -1;
        ai.view_half_width = ai.view_half_height = kConeWidth;
        ai.insight_timer = 10;
        world->huds[0].sight_target = -1;
    }

    void list(const std::vector<std::int32_t>& enemies, const std::vector<std::int32_t>& distances)
    {
        HudState& hud = world->huds[0];
        hud.enemy_count = static_cast<std::int32_t>(enemies.size());
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            hud.enemies[i] = enemies[i];
            hud.views[enemies[i]].distance = distances[i];
        }
    }

    AiState& ai() { return world->ai[0]; }
    void select() { ai_select_target(ai_context(*world, 0)); }
};

TEST(AiTarget, SightAndRange)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> enemies, distances;
        std::int32_t sight_target;
        std::int32_t off_cone; // this fighter's bearing is set outside the cone, -1 none
        std::int32_t target;
    };
    const Case cases[] = {
        {"the nearer of two seated fighters", {1, 2}, {10 * kOne, 20 * kOne}, -1, -1, 1},
        {"the first seated fighter outside the cone is passed over",
         {1, 2},
         {10 * kOne, 20 * kOne},
         -1,
         1,
         2},
        {"99.99 away", {1}, {100 * kOne - 1}, -1, -1, 1},
        {"100.0 away", {1}, {100 * kOne}, -1, -1, -1},
        // Scan A takes a computer fighter only under the sight, and goes on past it.
        {"computer fighter under the sight", {3}, {10 * kOne}, 3, -1, 3},
        // Scan A found nobody: scan B takes any fighter in view, computer-piloted or not.
        {"computer fighter in view, not under the sight", {3}, {10 * kOne}, -1, -1, 3},
        {"computer fighter out of view, not under the sight", {3}, {10 * kOne}, -1, 3, -1},
        {"computer fighter under the sight, then a seated one", {3, 1}, {10 * kOne, 20 * kOne}, 3, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetPilot p;
        p.list(c.enemies, c.distances);
        p.world->huds[0].sight_target = c.sight_target;
        if (c.off_cone >= 0) {
            p.world->huds[0].views[c.off_cone].bearing = kConeWidth;
        }
        p.select();
        EXPECT_EQ(p.ai().target, c.target);
        EXPECT_EQ(p.ai().view_target, c.target);
    }
}

TEST(AiTarget, ChaseAfterTheTargetLeavesSight)
{
    // Replacing a target sets the chase: (0 + 127)^3 / 100000 = 20, counted down at the end
    // of every selection. Out of sight the old target is kept while the count is 1 or more.
    TargetPilot p;
    p.list({1}, {10 * kOne});
    p.ai().target = 1;
    p.select();
    EXPECT_EQ(p.ai().chase_target, 1);
    EXPECT_EQ(p.ai().chase_timer, 19);
    p.world->huds[0].views[1].bearing = -kConeWidth;
    int kept = 0;
    while (kept < 40) {
        p.select();
        if (p.ai().target != 1) {
            break;
        }
        ++kept;
    }
    EXPECT_EQ(kept, 19);
    EXPECT_EQ(p.ai().target, -1);
    EXPECT_EQ(p.ai().chase_target, -1);
}

TEST(AiTarget, RevengeOnARecentHitter)
{
    struct Case {
        const char* what;
        bool camouflaged;
        std::int32_t draw; // the revenge chance: 127 of 255 holds up to r = 16448, 10 up to 1413
        std::int32_t target;
    };
    const Case cases[] = {
        {"chance holds", false, 16448, 2},
        {"chance fails: a pilot without rank lets it go", false, 16449, -1},
        {"camouflaged hitter, chance 10 holds", true, 1413, 2},
        {"camouflaged hitter, chance 10 fails", true, 1414, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetPilot p;
        p.list({}, {});
        p.world->fighters[0].combat.last_hit_step_by_attacker[2] = 8; // two steps ago
        if (c.camouflaged) {
            p.world->fighters[2].camo.camo_state = 4;
        }
        rand_table_set_after(p.data->rand_table, p.world->random, c.draw);
        p.select();
        EXPECT_EQ(p.ai().target, c.target);
        EXPECT_EQ(p.world->random, 11);
        if (c.target >= 0) {
            EXPECT_EQ(p.ai().state, 3);
            EXPECT_EQ(p.ai().chase_target, 2);
            EXPECT_EQ(p.ai().chase_timer, 59); // 0 x 30 / 10 + 60, then the count-down
            EXPECT_EQ(p.ai().special_timer, 240);
        }
    }
    // A hit three steps ago is no longer recent.
    TargetPilot old;
    old.list({}, {});
    old.world->fighters[0].combat.last_hit_step_by_attacker[2] = 7;
    old.select();
    EXPECT_EQ(old.ai().target, -1);
    EXPECT_EQ(old.world->random, 10);
}

} // namespace
