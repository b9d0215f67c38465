#pragma once

union SDL_Event;
struct BrindleHandle;
struct SeatInputState;
struct SeatReadContext;
struct World;

// Hands the event to the framework, then records key, mouse-button and pad-button presses
// and sums mouse motion and wheel for the next reading.
void pump_game_event(SeatInputState& state, BrindleHandle& framework, const SDL_Event& event);
// Fills the context's four seat aim records from the World's fighters.
void seat_fighter_context(const World& world, SeatReadContext& context);
// Reads every seat's devices into its pad, aim pair and stand turn; once per update.
void read_player_input(SeatInputState& state, BrindleHandle& framework, const SeatReadContext& context);
