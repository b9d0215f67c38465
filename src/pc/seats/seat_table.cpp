/*
 * Keeps the assignment of devices to seats and answers questions about it. Outside seat mode,
 * device lookups answer seat 0 without searching; in seat mode they search the seats. The
 * connected pad list is only read here, so answers about live devices are as fresh as its last
 * rebuild. Presses are turned into the same device keys that joining and lookup take.
 */
#include "pc/seats/seat_table.h"

#include <algorithm>

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_gamepad.h>

namespace {

bool seat_index_valid(int seat)
{
    return seat >= 0 && seat < kSeatCount;
}

bool is_keyboard(const Seat& seat)
{
    return seat.in_use != 0 && seat.device.kind != kDeviceGamepad && seat.device.id == -1;
}

bool holds_pad(const Seat& seat, std::int32_t id)
{
    return seat.in_use != 0 && seat.device.kind == kDeviceGamepad && seat.device.id == id;
}

} // namespace

void seat_table_reset(SeatTable& table)
{
    table.seat_mode = 0;
    for (Seat& seat : table.seats)
        seat = Seat{};
    // The seat is filled even though lookups ignore it in this mode, because seat_has_device reads
    // the seat itself.
    table.seats[0] = Seat{1, kKeyboardDevice};
}

void seat_table_clear(SeatTable& table)
{
    table.seat_mode = 1;
    for (Seat& seat : table.seats)
        seat = Seat{};
}

bool seat_device_live(const SeatTable& table, DeviceKey device)
{
    if (device.kind == kDeviceKeyboard)
        return true;
    return std::find(table.connected_pads.begin(), table.connected_pads.end(), device.id) !=
           table.connected_pads.end();
}

int seat_of_device(const SeatTable& table, DeviceKey device)
{
    if (table.seat_mode == 0)
        return 0;
    for (int i = 0; i < kSeatCount; ++i) {
        if (table.seats[i].in_use != 0 && table.seats[i].device == device)
            return i;
    }
    return -1;
}

int seat_join(SeatTable& table, DeviceKey device)
{
    if (table.seat_mode == 0)
        return 0;
    // Looking for an existing seat first keeps a second press on the same device from taking
    // another seat.
    const int held = seat_of_device(table, device);
    if (held >= 0)
        return held;
    for (int i = 0; i < kSeatCount; ++i) {
        if (table.seats[i].in_use == 0) {
            table.seats[i] = Seat{1, device};
            return i;
        }
    }
    return -1;
}

// An index out of range is ignored. The other seats do not move up, so the gap is what the next
// join may fill.
void seat_release(SeatTable& table, int seat)
{
    if (seat_index_valid(seat))
        table.seats[seat] = Seat{};
}

bool seat_has_device(const SeatTable& table, int seat)
{
    if (!seat_index_valid(seat) || table.seats[seat].in_use == 0)
        return false;
    return seat_device_live(table, table.seats[seat].device);
}

int seat_unseated_device_count(const SeatTable& table)
{
    if (table.seat_mode == 0)
        return 0;
    const auto& seats = table.seats;
    // The keyboard counts as one device that is always present. With the keyboard and pad 3 seated
    // and pads 3 and 7 connected, the count starts at 0 and pad 7 makes it 1.
    int count = std::none_of(std::begin(seats), std::end(seats), is_keyboard) ? 1 : 0;
    for (const std::int32_t id : table.connected_pads) {
        if (std::none_of(std::begin(seats), std::end(seats),
                         [id](const Seat& s) { return holds_pad(s, id); }))
            ++count;
    }
    return count;
}

int keyboard_seat(const SeatTable& table)
{
    if (table.seat_mode == 0)
        return 0;
    for (int i = 0; i < kSeatCount; ++i) {
        if (is_keyboard(table.seats[i]))
            return i;
    }
    return -1;
}

std::string seat_device_name(const SeatTable& table, DeviceKey device)
{
    if (device.kind == kDeviceKeyboard)
        return "Keyboard and mouse";
    const auto& pads = table.connected_pads;
    const auto at = std::find(pads.begin(), pads.end(), device.id);
    if (at == pads.end())
        return "A pad";
    // The number is the place in the list, not the id: with ids 3 and 7, pad 7 is "Pad 2", and it
    // becomes "Pad 1" once 3 leaves the list.
    return "Pad " + std::to_string(at - pads.begin() + 1);
}

bool seat_key_event(const SDL_Event& event, SeatDeviceEvent& out)
{
    out = SeatDeviceEvent{};
    // Key repeats are dropped, so holding Enter confirms once.
    if (event.type == SDL_EVENT_KEY_DOWN && !event.key.repeat) {
        // A default key is a gamepad with id -1, so the keyboard needs only its kind set and a pad
        // only its id.
        out.device.kind = kDeviceKeyboard;
        const SDL_Scancode code = event.key.scancode;
        out.confirm =
            code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_SPACE || code == SDL_SCANCODE_KP_ENTER;
        out.back = code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_BACKSPACE;
        return out.confirm != 0 || out.back != 0;
    }
    if (event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
        out.device.id = std::int32_t(event.gbutton.which);
        const int button = event.gbutton.button;
        out.confirm = button == SDL_GAMEPAD_BUTTON_SOUTH || button == SDL_GAMEPAD_BUTTON_START;
        out.back = button == SDL_GAMEPAD_BUTTON_EAST || button == SDL_GAMEPAD_BUTTON_BACK;
        return out.confirm != 0 || out.back != 0;
    }
    return false;
}
