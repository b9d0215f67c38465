/*
 * Flies one computer pilot around a closed loop of route nodes for 240 world steps and feeds the
 * world to a running hash after each one. Plain checks on the pilot's final state come before the
 * hash comparison, so a failure there tells more than a changed number.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "world/ai/ai_pilot.h"
#include "world/collision/collision_fixture.h"
#include "world/data/battle_data.h"
#include "world/support/golden_stream.h"

namespace {

// The four control points are evenly spaced, so the cubic runs straight and at constant speed in
// its parameter. From 12.0 to 24.0 the step is 4.0, giving x = 12, 16, 20, 24; a smaller x1 gives
// a negative step.
RouteNode straight_node(std::int32_t id, std::int32_t kind, std::vector<std::int32_t> links, std::int32_t x0,
                        std::int32_t x1)
{
    RouteNode n;
    n.id = id;
    n.kind = kind;
    n.links = std::move(links);
    n.segments = 1;
    const std::int32_t step = (x1 - x0) / 3;
    for (int i = 0; i < 4; ++i) {
        n.points.push_back({x0 + step * i, 0, 10 * 65536});
    }
    return n;
}

TEST(AiRouteDrive, PatrolOnTheFixtureStage)
{
    auto data = std::make_shared<BattleData>();
    for (int i = 0; i < kRandTableSize; ++i) {
        // A fixed formula keeps the run repeatable, and the modulo keeps draws below 32768, the
        // range that the chance tests' shift by 15 expects.
        data->rand_table.values[static_cast<std::size_t>(i)] = (i * 7919) % 32768;
    }
    data->collision = make_collision_fixture();
    // Three nodes along z = 10: 0 -> 1 -> 2 -> 0, ids equal to indices so the walk is the plain one.
    data->ai.route_graph.nodes = {straight_node(0, 0, {1}, 0, 12 * 65536),
                                  straight_node(1, 0, {2}, 12 * 65536, 24 * 65536),
                                  straight_node(2, 0, {0}, 24 * 65536, 0)};
    data->ai.search_move_weights = {1};
    for (int k = 0; k < 257 * 6; ++k) {
        // One value throughout makes the state timer independent of level and state.
        data->ai.level_timers[k] = 600;
    }

    auto world = std::make_unique<World>();
    world->battle_data = data;
    world->story.area_selected = 9;
    FighterSlot& f = world->fighters[0];
    f.in_use = 1;
    f.seat = -1;
    f.loadout_id = -1;
    f.combat.alive = 1;
    f.combat.durability = f.combat.max_durability = 1000;
    f.front_point[2] = 65536; // facing +z
    for (std::int32_t& w : world->battle_state.slots[0].build.weapons) {
        w = -1;
    }
    world->step_count = 10;
    ai_pilot_init(*world, 0, 50, 0);

    GoldenStream golden;
    for (int s = 0; s < 240; ++s) {
        world->step(StepInput{});
        golden.add(*world);
    }

    // Independent of the hash: the pilot took a route point on the graph, drives it with no
    // target (re-centre held) and stays a patrol.
    const AiState& ai = world->ai[0];
    EXPECT_GE(ai.route_node, 0);
    EXPECT_LE(ai.route_node, 2);
    EXPECT_EQ(ai.route_point_valid, 1);
    EXPECT_EQ(ai.route_point[2], 10 * 65536);
    EXPECT_EQ(ai.target, -1);
    EXPECT_EQ(ai.state, 1);
    // Decisions fall on every second step, so 240 steps age the pilot by 120.
    EXPECT_EQ(ai.age, 120);

    EXPECT_TRUE(golden.matches(0xd6ca6d5353c9e364ull));
}

} // namespace
