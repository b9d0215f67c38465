/*
 * Puts the game state back to its starting values; everything is set member by member, so a new
 * State member needs its own line here.
 */
#include "app/state.h"

void init_game_state(State& state)
{
    clear_state_record(state.world);
    state.game_options = front_end_game_options();
    state.fight_view = FightView{};
    state.options = LaunchOptions{};
    state.seats = SeatTable{};
    state.seat_events.clear();
    state.running = true;
    state.update_clock = 0.0;
    state.frame_number = 0;
    state.update_number = 0;
}

void clear_state_record(World& world)
{
    world = World{};
}
