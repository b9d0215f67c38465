#pragma once

#include <cstdint>

union SDL_Event;
struct BrindleHandle;
struct InputContext;
struct SeatInput;
struct State;

// Forwards one event to the framework's event intake and records key, text and pad events
// for the seats.
void pump_game_event(SeatInput& input, BrindleHandle& framework, const SDL_Event& event);
// Samples every seat of the context's mask into its pad record and extras.
void read_player_input(SeatInput& input, BrindleHandle& framework, const InputContext& context);
// Fills the context's four seat fighter records from the running fight's World.
void seat_fighter_context(const State& state, InputContext& context);
