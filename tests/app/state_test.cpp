/*
 * Checks the defaults that init_game_state sets, a second init over a used State, and
 * clear_state_record, which resets the World alone. dirty_world and expect_default_world belong
 * together: one changes a set of World fields and the other compares the same fields with a fresh
 * World. A field added to just one of them leaves a missed reset unnoticed.
 */
#include "app/state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// State is far too big for a test's own frame under the sanitizers' redzones.
std::unique_ptr<State> make_state()
{
    auto state = std::make_unique<State>();
    init_game_state(*state);
    return state;
}

void dirty_world(World& world)
{
    world.step_count = 1234;
    world.random = 77;
    world.battle_phase = 3;
    world.ai_reach = 65536;
    // These elements lie past the start of their arrays, so a reset that handled only the first
    // element would be caught.
    world.player_buttons[2].buttons[5] = 99;
    world.player_controls[1] = 0;
}

void expect_default_world(const World& world)
{
    // The expected values come from World's own initialisers, so a changed default needs no edit
    // here.
    auto fresh = std::make_unique<World>();
    EXPECT_EQ(world.step_count, fresh->step_count);
    EXPECT_EQ(world.random, fresh->random);
    EXPECT_EQ(world.battle_phase, fresh->battle_phase);
    EXPECT_EQ(world.ai_reach, fresh->ai_reach);
    // sizeof on the member gives the size of the whole array, so every element is compared, not
    // only the one dirty_world changes.
    EXPECT_EQ(std::memcmp(world.player_buttons, fresh->player_buttons, sizeof world.player_buttons), 0);
    EXPECT_EQ(std::memcmp(world.player_controls, fresh->player_controls, sizeof world.player_controls), 0);
}

TEST(State, DefaultsAfterInit)
{
    auto state = make_state();
    EXPECT_TRUE(state->running);
    EXPECT_EQ(state->update_clock, 0.0);
    EXPECT_EQ(state->frame_number, 0);

    EXPECT_EQ(state->seats.seat_mode, 0);
    for (const Seat& seat : state->seats.seats) {
        EXPECT_FALSE(seat.in_use);
        EXPECT_EQ(seat.device.kind, 0);
        EXPECT_EQ(seat.device.id, -1);
    }
    EXPECT_TRUE(state->seats.connected_pads.empty());
    EXPECT_TRUE(state->seat_events.empty());

    EXPECT_EQ(state->game_options.music_volume, 255);
    EXPECT_EQ(state->game_options.effects_volume, 225);
    EXPECT_EQ(state->game_options.vibration, 0);

    EXPECT_EQ(state->fight_view.follow_slot, -1);
    EXPECT_EQ(state->fight_view.previous, state->fight_view.current);
    EXPECT_EQ(state->fight_view.current.camera.fov, 52.0f);
    EXPECT_EQ(state->fight_view.current.fighters[5].pose.nodes[0][0][15], 1.0f);

    // The parser fills the folders; everything else is the record's own default.
    EXPECT_TRUE(state->options.data_dir.empty());
    EXPECT_EQ(state->options.window_height, 960);
    EXPECT_EQ(state->options.dialogue, -1);
    expect_default_world(state->world);
}

TEST(State, InitResetsAUsedState)
{
    auto state = make_state();
    dirty_world(state->world);
    state->running = false;
    state->update_clock = 0.5;
    state->frame_number = 40;
    // The vectors are given an element each, so init has to empty containers as well as reset
    // plain values.
    state->options.opponents = {"3"};
    state->seat_events.push_back({});
    state->fight_view.follow_slot = 2;
    state->game_options.music_volume = 10;

    init_game_state(*state);
    EXPECT_TRUE(state->running);
    EXPECT_EQ(state->update_clock, 0.0);
    EXPECT_EQ(state->frame_number, 0);
    EXPECT_TRUE(state->options.opponents.empty());
    EXPECT_TRUE(state->seat_events.empty());
    EXPECT_EQ(state->fight_view.follow_slot, -1);
    EXPECT_EQ(state->game_options.music_volume, 255);
    expect_default_world(state->world);
}

TEST(State, ClearStateRecordTouchesTheWorldOnly)
{
    auto state = make_state();
    dirty_world(state->world);
    // These lie outside World and are moved off their defaults, such as running from true and
    // follow_slot from -1, so a clear that reached too far would show.
    state->running = false;
    state->frame_number = 7;
    state->options.vs = 2;
    state->seats.seat_mode = 1;
    state->fight_view.follow_slot = 1;
    state->game_options.effects_volume = 3;

    clear_state_record(state->world);
    expect_default_world(state->world);
    // Clearing a world that is already at its defaults must leave it there.
    clear_state_record(state->world);
    expect_default_world(state->world);

    EXPECT_FALSE(state->running);
    EXPECT_EQ(state->frame_number, 7);
    EXPECT_EQ(state->options.vs, 2);
    EXPECT_EQ(state->seats.seat_mode, 1);
    EXPECT_EQ(state->fight_view.follow_slot, 1);
    EXPECT_EQ(state->game_options.effects_volume, 3);
}

} // namespace
