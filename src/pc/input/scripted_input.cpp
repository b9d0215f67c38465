/*
 * Turns the GRAVELSTORM_ environment variables into SDL events and virtual pad state at numbered
 * updates. The injectors read their variables again on every update and act on the items whose
 * number falls due, so a script position is never stored. Mouse, key and text input travels
 * through the SDL event queue, while pad input is written straight onto the joysticks in
 * virtual_pad_list(). Most items match by equality, so each update number has to be injected once,
 * which scripted_input_catch_up does for frames that run several updates.
 */
#include "pc/input/scripted_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_keyboard.h>

#include "pc/pads/virtual_pads.h"

namespace {

// Radians in two full circles, the distance a spin covers over its length.
constexpr float kTwoTurns = 12.566371f;
constexpr float kDiagonal = 0.7071f;
constexpr float kAxisScale = 32767.0f;
// A trigger rests at the bottom of its axis; 0 would leave it half pulled.
constexpr Sint16 kScriptedTriggerReleased = -32768;

// One row per name usable in GRAVELSTORM_PAD_PRESS. A row with a button of 0 or more ignores axis
// and value.
struct Control {
    const char* name;
    int button; // -1: an axis
    int axis;
    // Raw value while held. SDL's stick y grows downward, so the upward entries "ly+" and "ry+"
    // carry -32768.
    Sint16 value;
};

// SDL gamepad buttons and axes; a virtual gamepad numbers its buttons the same way.
constexpr Control kControls[] = {
    {"a", SDL_GAMEPAD_BUTTON_SOUTH, 0, 0},
    {"b", SDL_GAMEPAD_BUTTON_EAST, 0, 0},
    {"x", SDL_GAMEPAD_BUTTON_WEST, 0, 0},
    {"y", SDL_GAMEPAD_BUTTON_NORTH, 0, 0},
    {"start", SDL_GAMEPAD_BUTTON_START, 0, 0},
    {"back", SDL_GAMEPAD_BUTTON_BACK, 0, 0},
    {"up", SDL_GAMEPAD_BUTTON_DPAD_UP, 0, 0},
    {"down", SDL_GAMEPAD_BUTTON_DPAD_DOWN, 0, 0},
    {"left", SDL_GAMEPAD_BUTTON_DPAD_LEFT, 0, 0},
    {"right", SDL_GAMEPAD_BUTTON_DPAD_RIGHT, 0, 0},
    {"lb", SDL_GAMEPAD_BUTTON_LEFT_SHOULDER, 0, 0},
    {"rb", SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER, 0, 0},
    {"ls", SDL_GAMEPAD_BUTTON_LEFT_STICK, 0, 0},
    {"rs", SDL_GAMEPAD_BUTTON_RIGHT_STICK, 0, 0},
    {"lt", -1, SDL_GAMEPAD_AXIS_LEFT_TRIGGER, 32767},
    {"rt", -1, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 32767},
    {"lx+", -1, SDL_GAMEPAD_AXIS_LEFTX, 32767},
    {"lx-", -1, SDL_GAMEPAD_AXIS_LEFTX, -32768},
    {"ly+", -1, SDL_GAMEPAD_AXIS_LEFTY, -32768},
    {"ly-", -1, SDL_GAMEPAD_AXIS_LEFTY, 32767},
    {"rx+", -1, SDL_GAMEPAD_AXIS_RIGHTX, 32767},
    {"rx-", -1, SDL_GAMEPAD_AXIS_RIGHTX, -32768},
    {"ry+", -1, SDL_GAMEPAD_AXIS_RIGHTY, -32768},
    {"ry-", -1, SDL_GAMEPAD_AXIS_RIGHTY, 32767},
};

// Texts pushed so far: a pushed text event only points at its text.
std::deque<std::string>& text_store()
{
    // A deque's push_back leaves existing elements where they are, so pointers held by queued
    // events stay valid; a vector could move the strings. Entries are kept for the whole run.
    static std::deque<std::string> texts;
    return texts;
}

// The comma-separated items of a variable, empty ones dropped; none when it is absent.
std::vector<std::string> items_of(const char* variable)
{
    std::vector<std::string> items;
    const char* text = std::getenv(variable);
    if (text == nullptr)
        return items;
    const std::string all = text;
    std::size_t start = 0;
    // An item ends at the next comma or at the end of the text: "5:1,,9:2" gives "5:1" and "9:2".
    while (start <= all.size()) {
        std::size_t comma = all.find(',', start);
        if (comma == std::string::npos)
            comma = all.size();
        if (comma > start)
            items.push_back(all.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

void push(SDL_Event& event)
{
    // SDL copies the event struct into its queue, so callers may pass a local. Memory the struct
    // points at is not copied.
    SDL_PushEvent(&event);
}

// Null for a number outside the list and for a slot that inject_unplug has emptied.
SDL_Joystick* attached_pad(int number)
{
    std::vector<SDL_Joystick*>& pads = virtual_pad_list();
    if (number < 0 || std::size_t(number) >= pads.size())
        return nullptr;
    return pads[std::size_t(number)];
}

Sint16 axis_value(float v)
{
    // Clamping comes before the cast because converting an out-of-range float to Sint16 is
    // undefined. An input of -1 gives -32767; only inputs below -1 reach -32768.
    return Sint16(std::clamp(v * kAxisScale, -32768.0f, 32767.0f));
}

bool is_trigger(int axis)
{
    return axis == SDL_GAMEPAD_AXIS_LEFT_TRIGGER || axis == SDL_GAMEPAD_AXIS_RIGHT_TRIGGER;
}

void inject_mouse(int u)
{
    for (const std::string& item : items_of("GRAVELSTORM_MOUSE_MOVE")) {
        int update = 0;
        float dx = 0.0f;
        float dy = 0.0f;
        // An item that doesn't parse in full is skipped. "30:4:-2" moves the mouse by 4 and -2 at
        // update 30, and several items for one update each push their own event.
        if (std::sscanf(item.c_str(), "%d:%f:%f", &update, &dx, &dy) != 3 || update != u)
            continue;
        SDL_Event event{};
        event.type = SDL_EVENT_MOUSE_MOTION;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        push(event);
    }
    for (const std::string& item : items_of("GRAVELSTORM_MOUSE_WHEEL")) {
        int update = 0;
        float amount = 0.0f;
        if (std::sscanf(item.c_str(), "%d:%f", &update, &amount) != 2 || update != u)
            continue;
        SDL_Event event{};
        event.type = SDL_EVENT_MOUSE_WHEEL;
        event.wheel.y = amount;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        push(event);
    }
    for (const std::string& item : items_of("GRAVELSTORM_MOUSE_CLICK")) {
        int update = 0;
        int button = 0;
        if (std::sscanf(item.c_str(), "%d:%d", &update, &button) != 2 || update != u)
            continue;
        // Press and release are queued in the same update, in that order, so a click never stays
        // held.
        SDL_Event down{};
        down.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
        down.button.button = Uint8(button);
        down.button.down = true;
        push(down);
        SDL_Event up{};
        up.type = SDL_EVENT_MOUSE_BUTTON_UP;
        up.button.button = Uint8(button);
        push(up);
    }
}

void inject_keys(int u)
{
    for (const std::string& item : items_of("GRAVELSTORM_KEY_PRESS")) {
        int update = 0;
        char name[32] = {};
        // The name runs to the end of the item, so key names with spaces work; it is cut at 31
        // characters.
        if (std::sscanf(item.c_str(), "%d:%31[^,]", &update, name) != 2 || update != u)
            continue;
        const SDL_Scancode code = SDL_GetScancodeFromName(name);
        SDL_Event down{};
        down.type = SDL_EVENT_KEY_DOWN;
        down.key.scancode = code;
        down.key.down = true;
        push(down);
        SDL_Event up{};
        up.type = SDL_EVENT_KEY_UP;
        up.key.scancode = code;
        push(up);
    }
    for (const std::string& item : items_of("GRAVELSTORM_TEXT")) {
        // Splitting at the first colon keeps later ones in the text: "12:a:b" types "a:b". A comma
        // can't be typed, as items_of splits there.
        const std::size_t colon = item.find(':');
        if (colon == std::string::npos)
            continue;
        int update = 0;
        if (std::sscanf(item.substr(0, colon).c_str(), "%d", &update) != 1 || update != u)
            continue;
        // Stored before the event is built, because the event's pointer must outlive this call.
        text_store().push_back(item.substr(colon + 1));
        SDL_Event event{};
        event.type = SDL_EVENT_TEXT_INPUT;
        event.text.text = text_store().back().c_str();
        push(event);
    }
}

void inject_unplug(int u)
{
    for (const std::string& item : items_of("GRAVELSTORM_PAD_UNPLUG")) {
        int update = 0;
        int number = 0;
        if (std::sscanf(item.c_str(), "%d:%d", &update, &number) != 2 || update != u)
            continue;
        SDL_Joystick* pad = attached_pad(number);
        if (pad == nullptr)
            continue;
        // The id is read first, since the joystick pointer is no longer valid once closed and
        // detaching needs the id.
        const SDL_JoystickID id = SDL_GetJoystickID(pad);
        SDL_CloseJoystick(pad);
        // Emptied rather than erased, so the other pads keep their numbers and later items for
        // this pad find null.
        virtual_pad_list()[std::size_t(number)] = nullptr;
        SDL_DetachVirtualJoystick(id);
        std::printf("virtual pad %d: pulled out\n", number);
    }
}

// Drives both sticks and both triggers of one pad from "start:pad:length:radius:cx:cy", where the
// last three may be left out. The whole variable is one spin, not a comma-separated list.
void inject_spin(int u)
{
    const char* text = std::getenv("GRAVELSTORM_PAD_SPIN");
    if (text == nullptr)
        return;
    int start = 0;
    int number = 0;
    int length = 1;
    float radius = 1.0f;
    float cx = 0.0f;
    float cy = 0.0f;
    if (std::sscanf(text, "%d:%d:%d:%f:%f:%f", &start, &number, &length, &radius, &cx, &cy) < 3)
        return;
    SDL_Joystick* pad = attached_pad(number);
    if (pad == nullptr || length <= 0)
        return;
    // With start 100 and length 60, updates 100 to 159 circle twice, 160 to 189 hold a diagonal,
    // and all others rest at the centre. At t = 15 the angle is half a turn, so x is cx - radius.
    const int t = u - start;
    float x = cx;
    float y = cy;
    float trigger = 0.0f;
    if (t >= 0 && t < length) {
        const float angle = kTwoTurns * float(t) / float(length);
        x = cx + radius * std::cos(angle);
        y = cy + radius * std::sin(angle);
        trigger = radius;
    } else if (t >= length && t < length + length / 2) {
        // Right and up, as y is negative upward; the factor keeps the point on the same circle.
        x = cx + kDiagonal * radius;
        y = cy - kDiagonal * radius;
        trigger = radius;
    }
    const Sint16 sx = axis_value(x);
    const Sint16 sy = axis_value(y);
    // Stretches a pull of 0 to 1 over the whole axis: 0 gives -32767, 0.5 gives 0 and 1 gives
    // 32767.
    const Sint16 st = axis_value(2.0f * trigger - 1.0f);
    // Written on every update, even outside the spin, so an axis pressed through inject_press on
    // this pad lasts only until the next update.
    SDL_SetJoystickVirtualAxis(pad, SDL_GAMEPAD_AXIS_LEFTX, sx);
    SDL_SetJoystickVirtualAxis(pad, SDL_GAMEPAD_AXIS_RIGHTX, sx);
    SDL_SetJoystickVirtualAxis(pad, SDL_GAMEPAD_AXIS_LEFTY, sy);
    SDL_SetJoystickVirtualAxis(pad, SDL_GAMEPAD_AXIS_RIGHTY, sy);
    SDL_SetJoystickVirtualAxis(pad, SDL_GAMEPAD_AXIS_LEFT_TRIGGER, st);
    SDL_SetJoystickVirtualAxis(pad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, st);
}

// Names must match exactly, case included; an unknown one changes nothing. On release a stick axis
// returns to 0 and a trigger to its bottom value.
void apply_control(SDL_Joystick* pad, const char* name, bool press)
{
    for (const Control& c : kControls) {
        if (std::strcmp(c.name, name) != 0)
            continue;
        if (c.button >= 0)
            SDL_SetJoystickVirtualButton(pad, c.button, press);
        else if (press)
            SDL_SetJoystickVirtualAxis(pad, c.axis, c.value);
        else
            SDL_SetJoystickVirtualAxis(pad, c.axis, is_trigger(c.axis) ? kScriptedTriggerReleased : 0);
    }
}

void inject_press(int u)
{
    if (virtual_pad_list().empty())
        return;
    for (const std::string& item : items_of("GRAVELSTORM_PAD_PRESS")) {
        int start = 0;
        int number = 0;
        char name[16] = {};
        int hold = 1;
        // Hold may be left out and is then one update. "40:0:a:3" presses a on pad 0 at update 40
        // and releases it at 43.
        if (std::sscanf(item.c_str(), "%d:%d:%15[^:]:%d", &start, &number, name, &hold) < 3)
            continue;
        SDL_Joystick* pad = attached_pad(number);
        if (pad == nullptr)
            continue;
        // Only the two edges are written, since virtual pad state persists in between. The release
        // branch needs a hold of at least 1.
        if (u == start)
            apply_control(pad, name, true);
        else if (u == start + hold)
            apply_control(pad, name, false);
    }
}

} // namespace

void scripted_input_inject(int update)
{
    inject_mouse(update);
    inject_keys(update);
    // Unplugging precedes spin and press, so a pad pulled out in this update takes no further
    // input. Press follows spin so that its axis value wins within the update.
    inject_unplug(update);
    inject_spin(update);
    inject_press(update);
}

void scripted_input_catch_up(std::int32_t* last, std::int32_t update)
{
    // With *last at 7 and update at 10, this injects 8, 9 and 10.
    for (std::int32_t u = *last + 1; u <= update; ++u)
        scripted_input_inject(u);
    *last = std::max(*last, update);
}
