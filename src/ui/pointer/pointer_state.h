#pragma once

#include <cstdint>

#include "render/view_params.h"
#include "ui/pointer/sprite_rect.h"

union SDL_Event;
struct SDL_Window;
struct AnchorScreen;

// The mouse as the menus see it, in 640 x 480 units. Events gather into the pending
// fields; each update takes them over with pointer_end_update.
struct PointerState {
    float x = -1.0f;
    float y = -1.0f;
    bool present = false; // set by motion, cleared by a key, a pad button or a pushed stick
    bool moved = false;
    bool clicked = false; // the left button went down while present
    bool right_clicked = false;
    std::int32_t wheel = 0;
    bool held = false;
    bool released = false;

    bool pending_moved = false;
    bool pending_clicked = false;
    bool pending_right = false;
    bool pending_released = false;
    std::int32_t pending_wheel = 0;

    // The menu helpers' own: the item list the pointer was last tested against, and the
    // item of it the pointer was over then (-1 none).
    const void* last_items = nullptr;
    std::int32_t last_index = -1;
    const AnchorScreen* anchor_screen = nullptr;
    ViewParams view; // the renderer's whole-window parameters
};

inline constexpr float kMenuWidth = 640.0f;
inline constexpr float kMenuHeight = 480.0f;

// Takes one event; window points map through the inverse of the 640 x 480 letterbox.
void pointer_handle_event(PointerState& pointer, const SDL_Event& event, SDL_Window* window);
// Makes the gathered flags this update's and clears the gathered ones.
void pointer_end_update(PointerState& pointer);
// The pointer is present and inside the rectangle (left and top edges in, right and bottom out).
bool ui_pointer_in(const PointerState& pointer, const SpriteRect& rect);
// The first of n rectangles under the pointer; -1 for none, a null list, n <= 0 or no pointer.
std::int32_t ui_pointer_item(const PointerState& pointer, const SpriteRect* rects, std::int32_t n);
