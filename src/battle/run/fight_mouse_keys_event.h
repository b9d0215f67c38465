#pragma once

union SDL_Event;
struct FightView;
struct SDL_Window;

// Index of each of the FightView's seven key flags.
enum FightKey : int {
    kFightKeyForward = 0,
    kFightKeyBack = 1,
    kFightKeyLeft = 2,
    kFightKeyRight = 3,
    kFightKeyUp = 4,
    kFightKeyDown = 5,
    kFightKeyFast = 6,
};

// Keeps the free camera's held keys (W, S, A, D, E or Space, Q or Left Ctrl, Left Shift)
// and, while the right mouse button is down, the relative mouse motion in the view; the
// right button also switches the window's relative mouse mode. Other events are ignored.
void fight_mouse_keys_event(FightView& view, const SDL_Event& event, SDL_Window* window);
