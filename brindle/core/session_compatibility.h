#pragma once

#include <cstdint>

// Whether a room's host descriptor fits the local one; anything but compatible refuses
// the join.
enum class SessionCompatibility : std::int32_t {
    compatible = 0,
    needs_content_reload = 1,
    wrong_game_version = 2,
    wrong_network_protocol = 3,
};
