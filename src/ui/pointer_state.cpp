/*
 * Keeps the menus' mouse record up to date from SDL events, with window positions scaled to 640 x
 * 480. Motion, button and wheel events gather in pending fields, and pointer_end_update moves them
 * to the fields the menus read, so a press that comes between two updates isn't lost. Position,
 * held and active change as soon as the event arrives.
 */
#include "ui/pointer_state.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_video.h>

namespace {

void place(PointerState& pointer, float window_x, float window_y, SDL_Window* window)
{
    int width = 0;
    int height = 0;
    if (window == nullptr || !SDL_GetWindowSize(window, &width, &height) || width <= 0 || height <= 0)
        return;
    // Each axis is stretched on its own, with no bars: in a 1280 x 720 window the point (640, 360)
    // gives (320, 240).
    pointer.x = window_x * kMenuWidth / float(width);
    pointer.y = window_y * kMenuHeight / float(height);
}

} // namespace

void pointer_handle_event(PointerState& pointer, const SDL_Event& event, SDL_Window* window)
{
    switch (event.type) {
    case SDL_EVENT_MOUSE_MOTION:
        place(pointer, event.motion.x, event.motion.y, window);
        pointer.active = true;
        pointer.pending_moved = true;
        break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        place(pointer, event.button.x, event.button.y, window);
        pointer.active = true;
        if (event.button.button == SDL_BUTTON_LEFT) {
            pointer.pending_pressed = true;
            pointer.held = true;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            pointer.pending_right_pressed = true;
        }
        break;
    case SDL_EVENT_MOUSE_BUTTON_UP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            pointer.held = false;
            pointer.pending_released = true;
        }
        break;
    case SDL_EVENT_MOUSE_WHEEL:
        if (event.wheel.y > 0.0f)
            ++pointer.pending_wheel;
        else if (event.wheel.y < 0.0f)
            --pointer.pending_wheel;
        break;
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        // Only the active mark goes; the position, the held button and what is already pending
        // stay as they are.
        pointer.active = false;
        break;
    default:
        break;
    }
}

void pointer_end_update(PointerState& pointer)
{
    pointer.moved = pointer.pending_moved;
    pointer.pressed = pointer.pending_pressed;
    pointer.right_pressed = pointer.pending_right_pressed;
    pointer.released = pointer.pending_released;
    pointer.wheel = pointer.pending_wheel;
    pointer.pending_moved = false;
    pointer.pending_pressed = false;
    pointer.pending_right_pressed = false;
    pointer.pending_released = false;
    pointer.pending_wheel = 0;
}
