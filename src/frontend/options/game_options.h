#pragma once

#include <cstdint>

// The options the options screens edit; kept in State after the World.
struct GameOptions {
    std::int32_t music_volume = 255; // steps into the sound engine's volume curve
    std::int32_t effects_volume = 225;
    std::int32_t screen_adjust_x = 0;
    std::int32_t screen_adjust_y = 0;
    std::uint32_t vibration = 0; // 0: pad rumble on
};

// The record as a new run and the title screen start it.
inline GameOptions front_end_game_options()
{
    return GameOptions{};
}
