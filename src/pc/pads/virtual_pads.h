#pragma once

#include <SDL3/SDL_joystick.h>

#include <vector>

// Attaches the virtual gamepads that GRAVELSTORM_PADS asks for (at most 4).
void virtual_pads_attach();
// The attached virtual pads in creation order; a pulled-out pad leaves a null entry so
// that the others keep their numbers.
std::vector<SDL_Joystick*>& virtual_pad_list();
