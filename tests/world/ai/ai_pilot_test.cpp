#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "world/ai/ai_behaviour.h"
#include "world/ai/ai_helpers.h"
#include "world/ai/ai_pilot.h"
#include "world/ai/ai_route.h"
#include "world/data/battle_data.h"
#include "world/support/index_rand_table.h"

namespace {

// Fight data whose rand table holds i at index i, so a test reads back how many draws were made.
std::shared_ptr<BattleData> index_data()
{
    auto data = std::make_shared<BattleData>();
    fill_index_rand_table(data->rand_table);
    return data;
}

std::unique_ptr<World> pilot_world(const std::shared_ptr<BattleData>& data)
{
    auto world = std::make_unique<World>();
    world->battle_data = data;
    FighterSlot& f = world->fighters[0];
    f.in_use = 1;
    f.seat = -1;
    f.loadout_id = -1;
    f.combat.durability = f.combat.max_durability = 1000;
    for (std::int32_t& w : world->battle_state.slots[0].build.weapons) {
        w = -1;
    }
    world->story.area_selected = 9; // no rumble group: no ticket
    return world;
}

TEST(AiPilot, ChanceDrawsOnlyBetweenItsBounds)
{
    auto world = pilot_world(index_data());
    const AiPilotContext c = ai_context(*world, 0);
    struct Case {
        std::int16_t p, n;
        std::int32_t index; // the draw's value is the index it lands on
        bool expected;
        std::int32_t draws;
    };
    const Case cases[] = {
        {255, 255, 0, true, 0},
        {0, 255, 0, false, 0},
        {-3, -5, 0, true, 0},
        // 1 >= (4 x r) >> 15 holds for r up to 16383.
        {1, 4, 100, true, 1},
        {64, 255, 2000, true, 1},
    };
    for (const Case& t : cases) {
        world->random = t.index;
        EXPECT_EQ(ai_chance(c, t.p, t.n), t.expected);
        EXPECT_EQ(world->random, (t.index + t.draws) % kRandTableSize);
    }
    world->random = 999;
    EXPECT_EQ(ai_stretch(c, -100, 2), -100); // r = 1000: 1000 x 2 adds under 1 %
}

TEST(AiPilot, WeightedPickFollowsRunningSums)
{
    auto data = index_data();
    data->ai.search_move_weights = {5, 3};
    auto world = pilot_world(data);
    const AiPilotContext c = ai_context(*world, 0);
    // c = (8 x r) >> 15: r = 20480 gives 5 (pick 0), r = 24576 gives 6 (pick 1).
    data->rand_table.values[11] = 20480;
    data->rand_table.values[12] = 24576;
    world->random = 10;
    EXPECT_EQ(ai_weighted_pick(c), 0);
    EXPECT_EQ(ai_weighted_pick(c), 1);
    data->ai.search_move_weights.clear();
    EXPECT_EQ(ai_weighted_pick(c), 0);
    EXPECT_EQ(world->random, 13); // the empty list still draws
}

TEST(AiPilot, InitByLevel)
{
    auto data = index_data();
    for (int b = 0; b < 20; ++b) {
        data->ai.stat_bands[b][0] = 100 + b;
        data->ai.stat_bands[b][1] = 200 + b;
        data->ai.stat_bands[b][2] = 50 + b;
    }
    for (int k = 0; k < 6; ++k) {
        data->ai.level_timers[256 * 6 + k] = 18000;
    }
    struct Case {
        std::int32_t level;
        std::int32_t phase;
        std::int32_t width, height;
        std::int16_t fire_chance, refire, first;
        std::int16_t boost;
    };
    const Case cases[] = {
        {0, 0, 34315, 34315, 92, 26, 30, 0},
        {99, 0, 205887, 102944, 294, 1, -12, 104},
        {-50, 1, 205887, 102944, 294, 1, -12, 104}, // demo fights fly every pilot at 99
    };
    for (const Case& t : cases) {
        auto world = pilot_world(data);
        world->battle_phase = t.phase;
        world->random = 7;
        world->ai[0].saved_buttons = 0x55;
        ai_pilot_init(*world, 0, t.level, 3);
        const AiState& ai = world->ai[0];
        EXPECT_EQ(ai.view_half_width, t.width) << t.level;
        EXPECT_EQ(ai.view_half_height, t.height);
        EXPECT_EQ(ai.fire_chance, t.fire_chance);
        EXPECT_EQ(ai.refire_delay, t.refire);
        EXPECT_EQ(ai.first_delay, t.first);
        EXPECT_EQ(ai.boost_chance, t.boost);
        EXPECT_EQ(ai.saved_buttons, 0x55u);
        EXPECT_EQ(ai.reserved_56, 30 * 65536); // the draw lands on index 8: 8 mod 5 = 3
        EXPECT_EQ(ai.state, 1);
        EXPECT_EQ(ai.step, 2);
        EXPECT_EQ(ai.target, -1);
        EXPECT_EQ(ai.route_kind, 3);
        EXPECT_EQ(world->random, 8); // no weapons: the speed draw only
    }
}

TEST(AiPilot, OddStepRepeatsTheLastDecisionWithoutHeldButtons)
{
    auto world = pilot_world(index_data());
    world->step_count = 3;
    world->ai[0].saved_buttons = 0x7c0f;
    world->ai[0].saved_axes[1] = -65536;
    ai_pilot_tick(*world, 0);
    EXPECT_EQ(world->fighters[0].buttons, 0x3u);
    EXPECT_EQ(world->fighters[0].stick_turn, -65536);
}

TEST(AiPilot, LevelFactorScalesTheSticks)
{
    struct Case {
        std::int32_t level;
        std::int32_t forward;
    };
    // K = (level + 128) x 65536 / 99 rounded, within 0.5..1.0.
    const Case cases[] = {{-29, 65536}, {-30, 64874}, {-78, 33099}, {-79, 32768}, {-128, 32768}, {50, 65536}};
    for (const Case& t : cases) {
        auto world = pilot_world(index_data());
        ai_pilot_init(*world, 0, t.level, 0);
        AiState& ai = world->ai[0];
        // The hold state's fire step writes no axes of its own.
        ai.step = 11;
        ai.want_forward = 65536;
        ai.choose_delay = 100;
        world->step_count = 10; // past the zero hit steps of a fresh World, so nobody counts as a hitter
        ai_pilot_tick(*world, 0);
        EXPECT_EQ(world->fighters[0].stick_forward, t.forward) << t.level;
    }
}

TEST(AiPilot, StateTimerFromTheFlatLevelTable)
{
    AiTables t;
    for (int i = 0; i < 257 * 6; ++i) {
        t.level_timers[i] = i;
    }
    for (int k = 0; k < 6; ++k) {
        t.level_timers[256 * 6 + k] = 18000;
    }
    EXPECT_EQ(ai_level_timer(t, 127, 6), 18000);
    EXPECT_EQ(ai_level_timer(t, 0, 6), 129 * 6);       // the next level's first timer
    EXPECT_EQ(ai_level_timer(t, 256, 2), 128 * 6 + 2); // the low byte as signed
    EXPECT_EQ(ai_level_timer(t, -128, 1), 1);

    auto data = index_data();
    data->ai = t;
    auto world = pilot_world(data);
    world->ai[0].level = 127;
    ai_enter_state(ai_context(*world, 0), 6);
    EXPECT_EQ(world->ai[0].state_timer, 9000);
    EXPECT_EQ(world->ai[0].step, 14);
}

TEST(AiPilot, ChooserWalksTheProfileRow)
{
    auto data = index_data();
    data->ai.selection_profiles[2][1 * 5 + 4] = 7; // situation 1 (a target), band 4
    const std::int32_t row[5] = {0, 0, 255, 0, 0};
    for (int i = 0; i < 5; ++i) {
        data->ai.normal_rows[7][i] = row[i];
    }
    data->ai.result_states[2] = 5;
    auto world = pilot_world(data);
    AiState& ai = world->ai[0];
    ai.profile = 2;
    ai.target = 1;
    ai.durability_band = 4;
    ai.last_durability = world->fighters[0].combat.durability;
    ai.choose_delay = 0;
    const AiPilotContext c = ai_context(*world, 0);
    EXPECT_EQ(ai_choose_state(c), -1); // too soon
    ai.choose_delay = -1;
    EXPECT_EQ(ai_choose_state(c), 5);
    EXPECT_EQ(world->random, 0); // chances of 0 and 255 draw nothing
    // A row of zeros keeps the current state, entered anew.
    data->ai.normal_rows[7][2] = 0;
    ai.state = 4;
    EXPECT_EQ(ai_choose_state(c), 4);
    // Without a target and with time left there is nothing to choose.
    ai.target = -1;
    ai.state_timer = 10;
    EXPECT_EQ(ai_choose_state(c), -1);
}

TEST(AiPilot, EnteringANodeKeepsItsIdAsTheNextNode)
{
    auto data = index_data();
    RouteNode a;
    a.id = 40;
    a.kind = 0;
    a.links = {1};
    a.segments = 1;
    a.points = {{0, 0, 0}, {0, 0, 65536}, {0, 0, 2 * 65536}, {0, 0, 3 * 65536}};
    RouteNode b = a;
    b.id = 2; // an id that is also another node's index
    b.links = {0};
    b.points = {{65536, 0, 0}, {65536, 0, 0}, {65536, 0, 0}, {65536, 0, 0}};
    RouteNode c3 = a;
    c3.id = 77;
    c3.points = {{9 * 65536, 0, 0}, {9 * 65536, 0, 0}, {9 * 65536, 0, 0}, {9 * 65536, 0, 0}};
    data->ai.route_graph.nodes = {a, b, c3};
    auto world = pilot_world(data);
    AiState& ai = world->ai[0];
    ai.route_node = ai.route_node_next = 0;
    ai.route_segments = 1;
    ai.route_point_index = 4; // the last step of the segment
    const AiPilotContext c = ai_context(*world, 0);
    EXPECT_EQ(ai_route_advance(c, 0, 0), 2);
    EXPECT_EQ(ai.route_node, 1);
    EXPECT_EQ(ai.route_node_next, 2); // node 1's id, not its index
    EXPECT_EQ(ai.route_point[0], 65536);
    // The next advance walks node 2's spline (found by that id), though the pilot is on node 1.
    world->fighters[0].position[0] = 65536;
    EXPECT_EQ(ai_route_advance(c, 0, 0), 1);
    EXPECT_NEAR(ai.route_point[0], 9 * 65536, 32);
}

TEST(AiPilot, SplineStepsAlongTheSegment)
{
    auto data = index_data();
    RouteNode a;
    a.kind = 0;
    a.segments = 1;
    // A straight cubic from 0 to 3.0: the point at t is 3 t.
    a.points = {{0, 0, 0}, {65536, 0, 0}, {2 * 65536, 0, 0}, {3 * 65536, 0, 0}};
    data->ai.route_graph.nodes = {a};
    auto world = pilot_world(data);
    AiState& ai = world->ai[0];
    ai.route_node = ai.route_node_next = 0;
    ai.route_segments = 1;
    const AiPilotContext c = ai_context(*world, 0);
    const std::int32_t expected[4] = {39322, 78643, 117965, 157286}; // 3 x i / 5 in 16.16
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ai_route_advance(c, 0, 0), 1);
        // Each weight is rounded on its own, so the sum of the weights falls a few units short.
        EXPECT_NEAR(ai.route_point[0], expected[i], 8) << i;
    }
    // Far from the point nothing moves.
    world->fighters[0].position[0] = 50 * 65536;
    EXPECT_EQ(ai_route_advance(c, 0, 0), 0);
}

} // namespace

TEST(AiPilotWithoutData, DoesNothing)
{
    auto world = pilot_world(index_data());
    world->battle_data.reset();
    world->step_count = 10;
    world->ai[0].saved_buttons = 0x7c0f;
    world->fighters[0].buttons = 0x40;
    const auto kept = std::make_unique<World>(*world);
    const World& before = *kept;
    ai_pilot_init(*world, 0, 50, 0);
    ai_pilot_tick(*world, 0);
    world->step_count = 11;
    ai_pilot_tick(*world, 0);
    EXPECT_EQ(std::memcmp(&world->ai[0], &before.ai[0], sizeof(AiState)), 0);
    EXPECT_EQ(world->fighters[0].buttons, 0x40u);
    EXPECT_EQ(world->random, before.random);
    // The context alone reads empty tables.
    EXPECT_TRUE(ai_context(*world, 0).tables.search_move_weights.empty());
}
