/*
 * Turns SDL input events into state held in the FightView: key flags that last until the key's
 * release, and mouse motion summed while the right button is held. The view is the sole memory
 * between calls.
 */
#include "battle/run/fight_mouse_keys_event.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_mouse.h>

#include "battle/scene/fight_view.h"

namespace {

// The flag a scancode drives, -1 for keys the free camera does not use.
int fight_key_of(SDL_Scancode code)
{
    // Scancodes name physical key positions, so the movement keys keep their places on other
    // keyboard layouts.
    switch (code) {
    case SDL_SCANCODE_W:
        return kFightKeyForward;
    case SDL_SCANCODE_S:
        return kFightKeyBack;
    case SDL_SCANCODE_A:
        return kFightKeyLeft;
    case SDL_SCANCODE_D:
        return kFightKeyRight;
    case SDL_SCANCODE_E:
    case SDL_SCANCODE_SPACE:
        return kFightKeyUp;
    case SDL_SCANCODE_Q:
    case SDL_SCANCODE_LCTRL:
        return kFightKeyDown;
    case SDL_SCANCODE_LSHIFT:
        return kFightKeyFast;
    default:
        return -1;
    }
}

} // namespace

void fight_mouse_keys_event(FightView& view, const SDL_Event& event, SDL_Window* window)
{
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP: {
        const int key = fight_key_of(event.key.scancode);
        if (key >= 0)
            view.keys[key] = event.type == SDL_EVENT_KEY_DOWN ? 1 : 0;
        break;
    }
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
        if (event.button.button == SDL_BUTTON_RIGHT) {
            const bool on = event.type == SDL_EVENT_MOUSE_BUTTON_DOWN;
            view.relative_mouse = on ? 1 : 0;
            // The view's flag is set even without a window, so motion is still collected then.
            if (window != nullptr)
                SDL_SetWindowRelativeMouseMode(window, on);
        }
        break;
    case SDL_EVENT_MOUSE_MOTION:
        if (view.relative_mouse != 0) {
            // Motion is added, not stored, so several events between two reads all count: 3 then
            // -1 leaves 2.
            view.mouse_dx += event.motion.xrel;
            view.mouse_dy += event.motion.yrel;
        }
        break;
    default:
        break;
    }
}
