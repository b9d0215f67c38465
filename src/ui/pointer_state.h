#pragma once

#include <cstdint>

union SDL_Event;
struct SDL_Window;

// The mouse as the menus see it, in 640 x 480 units. Events gather into the pending
// fields; each update takes them over with pointer_end_update.
struct PointerState {
    float x = 0.0f;
    float y = 0.0f;
    bool active = false; // the mouse moved since the last key or pad press
    bool moved = false;
    bool pressed = false;
    bool right_pressed = false;
    std::int32_t wheel = 0;
    bool held = false;
    bool released = false;

    bool pending_moved = false;
    bool pending_pressed = false;
    bool pending_right_pressed = false;
    bool pending_released = false;
    std::int32_t pending_wheel = 0;
};

inline constexpr float kMenuWidth = 640.0f;
inline constexpr float kMenuHeight = 480.0f;

// Takes one event into the record; positions are scaled from the window into 640 x 480.
void pointer_handle_event(PointerState& pointer, const SDL_Event& event, SDL_Window* window);
// Moves the pending presses and wheel steps into this update and clears the pending ones.
void pointer_end_update(PointerState& pointer);
