#pragma once

// What the fight hands back to the menus, through the shell as the request came.
struct FightReturn {
    bool live = false;            // a fight that is not only watched is running
    bool replay_finished = false; // the replay has played its last recorded step
};
