#pragma once

#include <vector>

#include "brindle/core/local_player_view.h"

// What the framework keeps of its local players beside the session's player list.
struct LocalPlayers {
    std::vector<LocalPlayerView> views; // one per session player, rebuilt after each change
    // Set while the host hands every player its sources itself (the game's seats): the
    // player repair and a newly added gamepad then leave the players' sources alone.
    bool host_owns_inputs = false;
};
