/*
 * Creates virtual SDL gamepads on request from the environment and keeps them open in one list
 * shared by its callers. The list is a function-local static, built on first use, and attaching
 * appends to it.
 */
#include "pc/pads/virtual_pads.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_log.h>

namespace {

constexpr int kMaxPads = 4;
constexpr int kAxes = 6;
constexpr int kButtons = 26;
constexpr int kTriggerAxes[2] = {4, 5};
constexpr Sint16 kVirtualTriggerReleased = -32768;

} // namespace

std::vector<SDL_Joystick*>& virtual_pad_list()
{
    static std::vector<SDL_Joystick*> pads;
    return pads;
}

void virtual_pads_attach()
{
    const char* text = std::getenv("GRAVELSTORM_PADS");
    if (text == nullptr)
        return;
    // Text that is not a number, or a negative one, creates no pads; 9 is cut to 4.
    const int count = std::min(std::atoi(text), kMaxPads);
    for (int i = 0; i < count; ++i) {
        SDL_VirtualJoystickDesc desc;
        // Must precede the field assignments, because it clears the whole struct.
        SDL_INIT_INTERFACE(&desc);
        desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        desc.naxes = kAxes;
        desc.nbuttons = kButtons;
        desc.name = "Virtual pad";
        const SDL_JoystickID id = SDL_AttachVirtualJoystick(&desc);
        SDL_Joystick* pad = id != 0 ? SDL_OpenJoystick(id) : nullptr;
        if (pad == nullptr) {
            // Logged before the detach, which could replace SDL's error text. A failed pad adds no
            // list entry, and the remaining ones are still tried.
            SDL_Log("virtual pad: %s", SDL_GetError());
            if (id != 0)
                SDL_DetachVirtualJoystick(id);
            continue;
        }
        virtual_pad_list().push_back(pad);
        // A trigger axis spans the full signed range, so 0 would read as half pulled.
        for (const int axis : kTriggerAxes)
            SDL_SetJoystickVirtualAxis(pad, axis, kVirtualTriggerReleased);
        std::printf("virtual pad %d: joystick %u\n", i, unsigned(id));
    }
}
