#pragma once

#include <memory>

struct SDL_Gamepad;

// Closes the gamepad when the handle goes.
struct GamepadCloser {
    void operator()(SDL_Gamepad* gamepad) const;
};

// One gamepad opened through SDL, owned.
using GamepadHandle = std::unique_ptr<SDL_Gamepad, GamepadCloser>;
