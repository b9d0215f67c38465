#include "pc/player_input.h"

#include "pc/input_context.h"

// Keyboard, pad and scripted reading come with the seat-input work; until then every seat
// reads as idle and the context keeps its defaults.

void pump_game_event(SeatInput& input, BrindleHandle& framework, const SDL_Event& event)
{
    (void)input;
    (void)framework;
    (void)event;
}

void read_player_input(SeatInput& input, BrindleHandle& framework, const InputContext& context)
{
    (void)input;
    (void)framework;
    (void)context;
}

void seat_fighter_context(const State& state, InputContext& context)
{
    (void)state;
    (void)context;
}
