/*
 * Builds stage states from the fixture tables and checks the limits of placement, the crate
 * scatter and the events queued per step. One random index runs through setup and ticking, and
 * each draw moves it on, so the number and order of draws are part of the expected results. Tests
 * therefore compare the index itself, or event fields worked out from it. The last test folds a
 * hash of the world after each step into one number, which covers setup and stepping together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/stage/stage_events.h"
#include "world/support/stage_fixture.h"
#include "world/support/world_stream_hash.h"
#include "world/world.h"

namespace {

using fixed::kOne;

TEST(StageBlock, PlacesAtMostOneHundredRowsAndFourGates)
{
    FixtureRandTable rand;
    StagePropTables tables = stage_fixture_tables();
    SelectorProps& s = tables.selectors[0];
    // Three rows are kept so that the loop's i is also the row number.
    s.placements.resize(3);
    for (int i = 3; i < 120; ++i) {
        PropPlacement p = s.placements[0];
        p.gate = (i >= 10 && i < 15) ? 1 : -1; // five gate rows, 10..14
        p.model = 1000 + i;
        s.placements.push_back(p);
    }
    // Row 2 is the fixture's own gate; left in place, it would take gates[0] ahead of row 10.
    s.placements[2].gate = -1;
    std::int32_t random = 0;
    const auto stage = stage_fixture_state(tables, StageSetup{}, rand.table, random);
    EXPECT_EQ(stage->prop_count, 100);
    // Row 99 is the last one placed; rows 100 to 119 are dropped.
    EXPECT_EQ(stage->props[99].model, 1099);
    EXPECT_EQ(stage->gates[0], 10);
    // The four gate entries take rows 10 to 13. Row 14 finds no entry left, but is still placed as
    // a prop.
    EXPECT_EQ(stage->gates[3], 13);
    EXPECT_EQ(stage->active, 1);
    // This is what a default StageSetup leads to; the next test passes 0 to show that the setup
    // decides it.
    EXPECT_EQ(stage->weights_row, 6);
    EXPECT_EQ(stage->shake_seat, -1);
    EXPECT_EQ(stage->props[100].model, -1);
}

TEST(StageBlock, SetupFlagsLandInTheBlock)
{
    FixtureRandTable rand;
    const StagePropTables tables = stage_fixture_tables();
    StageSetup setup;
    setup.no_craft = 1;
    setup.gates_by_command_only = 1;
    setup.weights_row = 0;
    setup.no_crates = 1;
    std::int32_t random = 0;
    const auto stage = stage_fixture_state(tables, setup, rand.table, random);
    // The block stores the address, not a copy, so the tables have to live as long as the stage.
    EXPECT_EQ(stage->tables, &tables);
    EXPECT_EQ(stage->no_craft, 1);
    EXPECT_EQ(stage->gates_by_command_only, 1);
    EXPECT_EQ(stage->weights_row, 0);
    EXPECT_EQ(stage->no_crates, 1);
    EXPECT_EQ(stage->gates[0], 2);
    // Gate entries without a row hold -1.
    EXPECT_EQ(stage->gates[1], -1);
}

// Selector 7 with twelve rows: rows 0..7, then n + n / 5 crates from row 8, where n is
// the scatter's draw. A table holding 0 everywhere makes every attempt the same corner
// cell (-17, -17), so only one of the 80 cells is ever found: the attempts stop at the
// cap and the one cell is used for both layers.
TEST(StageBlock, ScatterThatCannotFindEightyCellsStopsAtTheCap)
{
    FixtureRandTable rand(0);
    const StagePropTables tables = stage_fixture_tables();
    StageSetup setup;
    setup.selector = 7;
    std::int32_t random = 0;
    const auto stage = stage_fixture_state(tables, setup, rand.table, random);
    // Draws: route choice, three crate kinds, 2 per attempt, n, one model per crate.
    const int draws = 1 + 3 + 2 * kScatterAttemptCap + 1 + 2;
    // The index wraps at the table size, and the attempts alone may pass it, hence the remainder.
    EXPECT_EQ(random, draws % kRandTableSize);
    // Eight fixed rows, one crate on the ground and one on top of it.
    ASSERT_EQ(stage->prop_count, 8 + 1 + 1);
    const StageProp& first = stage->props[8];
    const StageProp& stacked = stage->props[9];
    EXPECT_EQ(first.model, 1176);
    // Grid cells are 5.0 apart: -17 x 5.0 = -85.0. The z axis runs the other way, so the same -17
    // gives +85.0.
    EXPECT_EQ(first.position[0], -85 * kOne);
    EXPECT_EQ(first.position[1], 0);
    EXPECT_EQ(first.position[2], 85 * kOne);
    // Collision cells are 15.0 wide and truncate toward zero: -85 / 15 = -5.67 becomes -5.
    EXPECT_EQ(first.cell[0], -5);
    EXPECT_EQ(first.cell[2], 5);
    // The second layer lies 5.0 higher.
    EXPECT_EQ(stacked.position[1], 5 * kOne);
    EXPECT_EQ(first.type, 2);
}

TEST(StageBlock, ScatterIsSkippedWhenAskedOrWithEightRows)
{
    FixtureRandTable rand;
    StagePropTables tables = stage_fixture_tables();
    StageSetup setup;
    setup.selector = 6;
    setup.no_scatter = 1;
    std::int32_t random = 0;
    EXPECT_EQ(stage_fixture_state(tables, setup, rand.table, random)->prop_count, 8);
    // With exactly eight rows there is nothing from row 8 on to scatter, even though scattering is
    // allowed again.
    tables.selectors[6].placements.resize(8);
    setup.no_scatter = 0;
    random = 0;
    EXPECT_EQ(stage_fixture_state(tables, setup, rand.table, random)->prop_count, 8);
}

TEST(StageBlock, HitFlashAndShakeDrawOnEvenStepsOnly)
{
    FixtureRandTable rand;
    const StagePropTables tables = stage_fixture_tables();
    StageSetup setup;
    setup.no_craft = 1;
    std::int32_t random = 0;
    const auto stage = stage_fixture_state(tables, setup, rand.table, random);
    stage_set_hit_ticks(*stage, 15);
    stage_set_shake_ticks(*stage, 15);
    int flashes = 0;
    const std::int32_t start = random;
    // Forty steps hold twenty even ones, more than the 15 ticks set, so the last five show that
    // both effects have run out.
    for (std::int32_t step = 0; step < 40; ++step) {
        // Emptied every step, so that flashes are counted once and the queue does not fill up.
        stage->event_count = 0;
        const std::int32_t before = random;
        stage_events_tick(*stage, rand.table, random, step, nullptr);
        for (int i = 0; i < stage->event_count; ++i) {
            flashes += stage->events[i].kind == 3 ? 1 : 0;
        }
        if (step % 2 == 1) {
            EXPECT_EQ(random, before) << step;
        }
    }
    // Each of the 15 flash steps queues two events of kind 3.
    EXPECT_EQ(flashes, 30);
    // Five draws per flash step and three per shake step, 15 each.
    EXPECT_EQ(random - start, 15 * 5 + 15 * 3);
    EXPECT_EQ(stage->shake_strength, 0);
}

TEST(StageBlock, HitFlashFieldsComeFromTheDrawsInOrder)
{
    FixtureRandTable rand;
    StageState stage{};
    stage.hit_ticks = 1;
    // A draw moves the index first and then reads, so the first value used is entry 101, which
    // holds 101 in the fixture table.
    std::int32_t random = 100;
    stage_events_tick(stage, rand.table, random, 0, nullptr);
    ASSERT_EQ(stage.event_count, 2);
    const StageEvent& a = stage.events[0];
    const StageEvent& b = stage.events[1];
    // Value i scaled by f: (f x i + 0x4000) >> 15.
    auto scaled = [](std::int64_t f, std::int64_t i) {
        return static_cast<std::int32_t>((f * i + 0x4000) >> 15);
    };
    // One unit of f doubles i here: 3.0 x 101 gives 6 x 101 = 606.
    EXPECT_EQ(a.e, scaled(3 * kOne, 101));
    // Adding kOne before the division makes the smallest result 1 instead of 0: (60 x 102 + 65536)
    // / 65536 = 1.
    EXPECT_EQ(a.a, (scaled(30 * kOne, 102) + kOne) / kOne);
    EXPECT_EQ(a.d, scaled(300 * kOne, 103));
    EXPECT_EQ(b.a, (scaled(3 * kOne, 104) + kOne) / kOne);
    EXPECT_EQ(b.d, scaled(300 * kOne, 105));
    EXPECT_EQ(b.b, 1);
    EXPECT_EQ(b.e, 0);
}

TEST(StageBlock, SixtyFifthEventIsDropped)
{
    StageState stage{};
    for (int i = 0; i < 70; ++i) {
        stage_event_add(stage, 2, 0, 0, 0, i, 0, 0);
    }
    EXPECT_EQ(stage.event_count, 64);
    // The first 64 are kept and later ones ignored; nothing already queued is overwritten.
    EXPECT_EQ(stage.events[63].a, 63);
}

// Steps the world with empty input and folds in the hash after each step, so a difference in the
// middle still shows when the final states agree.
std::uint64_t stream_of_steps(World& world, int steps)
{
    std::uint64_t stream = 0;
    const StepInput input{};
    for (int i = 0; i < steps; ++i) {
        world.step(input);
        stream = stream_fold(stream, stage_world_hash(world));
    }
    return stream;
}

TEST(StageBlock, GoldenStreamOfAScatterThatCannotFindEightyCells)
{
    FixtureRandTable rand;
    const StagePropTables tables = stage_fixture_tables();
    auto world = std::make_unique<World>();
    auto data = std::make_shared<BattleData>();
    data->rand_table = rand.table;
    world->battle_data = data;
    StageSetup setup;
    setup.selector = 6;
    // Setup draws from the world's own index, and the steps afterwards go on from where it
    // stopped.
    stage_events_init(world->stage, &tables, setup, rand.table, world->random);
    // The index table reaches only corner cells -17..-15 on each axis.
    EXPECT_LT(world->stage.prop_count, 8 + 80);
    EXPECT_GT(world->stage.prop_count, 8);
    const std::uint64_t stream = stream_of_steps(*world, 120);
    // Any change to the number or order of draws, to placement or to the hashed state moves this
    // value. A mismatch prints the new one in hex.
    EXPECT_EQ(stream, 0xaa54e8758a6157d4ull) << std::hex << "0x" << stream;
}

} // namespace
