/*
 * Turns SDL input events into the pointer record the menus read, and tests that pointer against
 * rectangles. Events change position, presence and the held button at once, while moves, clicks,
 * releases and wheel steps wait in pending fields until pointer_end_update publishes them. The hit
 * tests use the current position and find nothing while the pointer is absent.
 */
#include "ui/pointer/pointer_state.h"

#include <algorithm>
#include <cmath>

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_video.h>

#include "ui/anchors/anchor_placement.h"

namespace {

constexpr std::int32_t kStickHalfWay = 16384;

// The inverse of the renderer's letterbox: window pixels to 640 x 480 units. False when the
// window's size is unknown.
bool to_screen(float px, float py, SDL_Window* window, float& x, float& y)
{
    int width = 0;
    int height = 0;
    if (window == nullptr || !SDL_GetWindowSize(window, &width, &height) || width <= 0 || height <= 0)
        return false;
    const float w = float(width);
    const float h = float(height);
    // The smaller ratio fits the whole menu into the window and leaves equal bars: at 1280 x 720
    // the scale is 1.5 and the side bars are 160 wide, so window x 160 maps to 0 and 1120 to 640.
    // Points on the bars fall outside the 640 x 480 range.
    const float s = std::min(w / kMenuWidth, h / kMenuHeight);
    x = (px - (w - kMenuWidth * s) / 2.0f) / s;
    y = (py - (h - kMenuHeight * s) / 2.0f) / s;
    return true;
}

void place(PointerState& pointer, float px, float py, SDL_Window* window)
{
    float x = 0.0f;
    float y = 0.0f;
    if (to_screen(px, py, window, x, y)) {
        pointer.x = x;
        pointer.y = y;
    }
}

} // namespace

void pointer_handle_event(PointerState& pointer, const SDL_Event& event, SDL_Window* window)
{
    switch (event.type) {
    case SDL_EVENT_MOUSE_MOTION: {
        float x = 0.0f;
        float y = 0.0f;
        if (!to_screen(event.motion.x, event.motion.y, window, x, y))
            break;
        // A NaN position compares unequal, so it counts as a move.
        if (!(x == pointer.x && y == pointer.y) || !pointer.present) {
            pointer.present = true;
            pointer.pending_moved = true;
        }
        pointer.x = x;
        pointer.y = y;
        break;
    }
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        place(pointer, event.button.x, event.button.y, window);
        if (event.button.button == SDL_BUTTON_LEFT) {
            // A press doesn't make the pointer present, only motion does. After a key press a left
            // click therefore just moves the position until the mouse is moved.
            pointer.pending_clicked = pointer.present;
            pointer.held = pointer.present;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            pointer.pending_right = true;
        }
        break;
    case SDL_EVENT_MOUSE_BUTTON_UP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            place(pointer, event.button.x, event.button.y, window);
            // A release counts only when its press did, as held was set from the presence at that
            // press.
            pointer.pending_released = pointer.held;
            pointer.held = false;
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
        pointer.present = false;
        pointer.last_index = -1;
        break;
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        // The item under the pointer is kept: only a press forgets it.
        if (event.gaxis.value < -kStickHalfWay || event.gaxis.value > kStickHalfWay)
            pointer.present = false;
        break;
    default:
        break;
    }
}

void pointer_end_update(PointerState& pointer)
{
    pointer.moved = pointer.pending_moved;
    pointer.clicked = pointer.pending_clicked;
    pointer.right_clicked = pointer.pending_right;
    pointer.released = pointer.pending_released;
    pointer.wheel = pointer.pending_wheel;
    // The held flag isn't reset here: it describes a lasting state and ends with the button's
    // release.
    pointer.pending_moved = false;
    pointer.pending_clicked = false;
    pointer.pending_right = false;
    pointer.pending_released = false;
    pointer.pending_wheel = 0;
}

bool ui_pointer_in(const PointerState& pointer, const SpriteRect& rect)
{
    // Tested where the anchors draw the rectangle's image.
    SpriteRect placed;
    anchor_shift_rect(placed, pointer.anchor_screen, pointer.view, rect);
    // Placed rectangles sharing an edge never both match: if one ends and the next starts at x
    // 100, a pointer at exactly 100 hits the second.
    return pointer.present && placed.x0 <= pointer.x && pointer.x < placed.x1 && placed.y0 <= pointer.y &&
           pointer.y < placed.y1;
}

std::int32_t ui_pointer_item(const PointerState& pointer, const SpriteRect* rects, std::int32_t n)
{
    if (rects == nullptr || !pointer.present || n <= 0)
        return -1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (ui_pointer_in(pointer, rects[i]))
            return i;
    }
    return -1;
}
