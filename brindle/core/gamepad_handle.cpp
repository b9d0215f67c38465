/*
 * Gives the gamepad back to SDL; unique_ptr skips this call for an empty handle.
 */
#include "brindle/core/gamepad_handle.h"

#include <SDL3/SDL_gamepad.h>

void GamepadCloser::operator()(SDL_Gamepad* gamepad) const
{
    SDL_CloseGamepad(gamepad);
}
