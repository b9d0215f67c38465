/*
 * Assigns input devices to the four seats and picks confirm and back presses out of SDL events. A
 * seat is matched by device kind and id together, and a device without a seat takes the lowest
 * free one.
 */
#include "pc/seat_table.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_stdinc.h>

void seat_table_reset(SeatTable& table)
{
    for (Seat& seat : table.seats)
        seat = Seat{};
    // Keyboard lookups must pass id -1 to match this seat; any other id would claim a second one.
    table.seats[0] = Seat{true, kSeatDeviceKeyboard, -1};
    table.valid = true;
}

void seat_table_clear(SeatTable& table)
{
    for (Seat& seat : table.seats)
        seat = Seat{};
    table.valid = true;
}

void seat_devices_refresh(SeatTable& table, BrindleHandle& framework)
{
    (void)framework;
    table.pad_ids.clear();
    int count = 0;
    SDL_JoystickID* pads = SDL_GetGamepads(&count);
    // SDL returns null on failure, which leaves the list empty. The array belongs to the caller
    // and is freed below.
    for (int i = 0; pads != nullptr && i < count; ++i)
        table.pad_ids.push_back(std::int32_t(pads[i]));
    SDL_free(pads);
}

std::int32_t seat_of_device_or_none(SeatTable& table, std::uint8_t device_kind, std::int32_t device_id)
{
    for (int i = 0; i < kSeatCount; ++i) {
        const Seat& seat = table.seats[i];
        if (seat.in_use && seat.device_kind == device_kind && seat.device_id == device_id)
            return i;
    }
    // Runs only after the whole table was searched, so a device seated behind a gap is not seated
    // twice.
    for (int i = 0; i < kSeatCount; ++i) {
        if (!table.seats[i].in_use) {
            table.seats[i] = Seat{true, device_kind, device_id};
            return i;
        }
    }
    return -1;
}

bool seat_key_event(const SDL_Event& event, SeatDeviceEvent& out)
{
    out = SeatDeviceEvent{};
    // Auto-repeated key events are ignored, so holding Enter confirms once. out is overwritten
    // even when the result is false.
    if (event.type == SDL_EVENT_KEY_DOWN && !event.key.repeat) {
        out.keyboard = 1;
        const SDL_Keycode key = event.key.key;
        out.confirm = key == SDLK_RETURN || key == SDLK_SPACE || key == SDLK_KP_ENTER;
        out.back = key == SDLK_ESCAPE || key == SDLK_BACKSPACE;
    } else if (event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
        out.device_id = std::int32_t(event.gbutton.which);
        const int button = event.gbutton.button;
        out.confirm = button == SDL_GAMEPAD_BUTTON_SOUTH || button == SDL_GAMEPAD_BUTTON_START;
        out.back = button == SDL_GAMEPAD_BUTTON_EAST || button == SDL_GAMEPAD_BUTTON_BACK;
    }
    return out.confirm != 0 || out.back != 0;
}
