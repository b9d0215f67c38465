#pragma once

#include <cstdint>
#include <vector>

#include "battle/scene/fight_view.h"
#include "pc/seats/seat_device_event.h"
#include "pc/seats/seat_table.h"
#include "pc/settings/launch_options.h"
#include "save/game_options.h"
#include "world/world.h"

// The whole game state of one run, owned by main and used on the main thread only.
struct State {
    World world;
    GameOptions game_options;
    FightView fight_view;
    LaunchOptions options;
    SeatTable seats;
    std::vector<SeatDeviceEvent> seat_events; // this frame's confirm and back presses
    bool running = true;
    double update_clock = 0.0;      // seconds of wall time not yet simulated
    std::int32_t frame_number = 0;  // drawn frames, not updates
    std::int32_t update_number = 0; // update steps run
};

// Gives every part of the state its default; touches nothing outside it.
void init_game_state(State& state);
// Gives the World its declared default value, and nothing else.
void clear_state_record(World& world);
