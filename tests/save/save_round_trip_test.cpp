#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "save/new_game_state.h"
#include "save/save_parse.h"
#include "save/save_samples.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "tables/schedule_tables.h"
#include "world/world.h"

namespace {

template <class T>
bool same_record(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void expect_same_snapshot(const SaveSnapshot& got, const SaveSnapshot& want, std::uint32_t seed)
{
    EXPECT_EQ(got.in_use, want.in_use) << seed;
    EXPECT_EQ(got.written, want.written) << seed;
    EXPECT_TRUE(same_record(got.story, want.story)) << seed;
    EXPECT_TRUE(same_record(got.garages, want.garages)) << seed;
    EXPECT_TRUE(same_record(got.profile, want.profile)) << seed;
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(same_record(got.rumble[k], want.rumble[k])) << seed << " context " << k;
    EXPECT_EQ(got.options, want.options) << seed;
}

// Written, read back and written again: the same snapshot and the same bytes.
TEST(SaveRoundTrip, SeededSnapshotsComeBackEqual)
{
    auto want = std::make_unique<SaveSnapshot>();
    auto got = std::make_unique<SaveSnapshot>();
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        fill_sample_snapshot(*want, seed, seed % 10 == 9);
        sample_fit_ranges(*want);
        const std::string text = save_serialise(*want);
        std::string error;
        ASSERT_TRUE(save_parse(text, *got, error)) << seed << ": " << error;
        expect_same_snapshot(*got, *want, seed);
        ASSERT_EQ(save_serialise(*got), text) << seed;
    }
}

// Through the World: capture, write, read, apply into a fresh game.
TEST(SaveRoundTrip, AWorldCapturedWrittenAndReadBack)
{
    auto sample = std::make_unique<SaveSnapshot>();
    auto world = std::make_unique<World>();
    auto back = std::make_unique<World>();
    for (std::uint32_t seed = 500; seed < 520; ++seed) {
        fill_sample_snapshot(*sample, seed);
        sample_fit_ranges(*sample);
        GameOptions options{};
        save_apply(*sample, *world, options);
        auto captured = std::make_unique<SaveSnapshot>();
        save_capture(*captured, *world, options, sample->written);
        auto read = std::make_unique<SaveSnapshot>();
        std::string error;
        ASSERT_TRUE(save_parse(save_serialise(*captured), *read, error)) << error;
        expect_same_snapshot(*read, *captured, seed);
        GameOptions back_options{};
        save_apply(*read, *back, back_options);
        EXPECT_TRUE(same_record(back->garages, world->garages)) << seed;
        EXPECT_TRUE(same_record(back->profile, world->profile)) << seed;
        EXPECT_TRUE(same_record(back->rumble, world->rumble)) << seed;
        EXPECT_EQ(back_options, options) << seed;
    }
}

// A part bought and left in the stock (no garage, no name, no tune) is still there after
// a save and a load, in its slot.
TEST(SaveRoundTrip, AnUnfittedUntunedPartIsKept)
{
    auto snapshot = std::make_unique<SaveSnapshot>();
    auto read = std::make_unique<SaveSnapshot>();
    std::string error;
    ASSERT_TRUE(save_parse(save_serialise(*snapshot), *snapshot, error)) << error;
    OwnedPart& bought = snapshot->garages.owned[7];
    bought = empty_owned_part();
    bought.kind = 3;
    bought.part = 41;
    ASSERT_TRUE(save_parse(save_serialise(*snapshot), *read, error)) << error;
    const OwnedPart& back = read->garages.owned[7];
    EXPECT_EQ(back.kind, 3);
    EXPECT_EQ(back.part, 41);
    EXPECT_EQ(back.garage, -1);
    EXPECT_EQ(back.tune, 0);
    EXPECT_EQ(back.name[0], -1);
}

// A new game saved at once loads again: its cheat rules are the retail ones.
TEST(NewGameState, ANewGameSavedAtOnceLoadsAgain)
{
    const ScheduleTables tables;
    auto world = std::make_unique<World>();
    new_game_state(*world, tables);
    EXPECT_EQ(world->story.rules, (CheatRules{0, 0, 1, 1, 1}));
    auto captured = std::make_unique<SaveSnapshot>();
    save_capture(*captured, *world, GameOptions{}, 0);
    auto read = std::make_unique<SaveSnapshot>();
    std::string error;
    ASSERT_TRUE(save_parse(save_serialise(*captured), *read, error)) << error;
    expect_same_snapshot(*read, *captured, 0);
}

TEST(NewGameState, SeatZeroTakesTheProfileButtonsAndTheOthersKeepTheirs)
{
    const ScheduleTables tables;
    auto world = std::make_unique<World>();
    for (int seat = 0; seat < 4; ++seat)
        world->player_buttons[seat] = PlayerButtons{9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}};
    world->player_controls[2] = 0;
    world->story.day = 12;
    world->story.money = 345;
    new_game_state(*world, tables);
    EXPECT_EQ(world->player_buttons[0], world->profile.buttons);
    EXPECT_EQ(world->player_buttons[0], (PlayerButtons{0, 0, 0, {5, 4, 1, 3, 7, 6, 0, 2}}));
    for (int seat = 1; seat < 4; ++seat)
        EXPECT_EQ(world->player_buttons[seat], (PlayerButtons{9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}})) << seat;
    EXPECT_EQ(world->player_controls[2], 0);
    // The story begins later: day and money stay.
    EXPECT_EQ(world->story.day, 12);
    EXPECT_EQ(world->story.money, 345);
    EXPECT_EQ(world->story.songs[77], 2);
    EXPECT_EQ(world->garages.unlocked, 7u);
    EXPECT_EQ(world->profile.pilot_name[0], 169);
    for (const RumbleContext& c : world->rumble) {
        EXPECT_EQ(c.roster[0].player, -2);
        EXPECT_EQ(c.queues[0].tickets[0].pool_row, 0);
        EXPECT_EQ(c.queues[0].tickets[0].opponent, -1);
    }
}

TEST(NewGameState, SeatsOutsideZeroToThreeChangeNothing)
{
    auto world = std::make_unique<World>();
    world->profile.buttons = PlayerButtons{1, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}};
    auto before = std::make_unique<World>(*world);
    for (const std::int32_t seat : {-1, 4, 1000}) {
        seat_apply_button_config(*world, seat);
        EXPECT_TRUE(same_record(world->player_buttons, before->player_buttons)) << seat;
    }
    seat_apply_button_config(*world, 3);
    EXPECT_EQ(world->player_buttons[3], world->profile.buttons);
}

} // namespace
