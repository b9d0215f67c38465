#pragma once

// Where the fight is heard from.
struct SoundListener {
    float position[3] = {};
};

// The listener of every versus fight: fixed at (0, 0, 2), whatever the split views show.
const SoundListener* fixed_vs_listener();
