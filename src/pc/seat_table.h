#pragma once

#include <cstdint>
#include <vector>

#include "pc/seat_device_event.h"

union SDL_Event;
struct BrindleHandle;

inline constexpr int kSeatCount = 4;
inline constexpr std::uint8_t kSeatDeviceKeyboard = 1;

struct Seat {
    bool in_use = false;
    std::uint8_t device_kind = 0;
    std::int32_t device_id = -1;
};

// Which device plays each of the four seats.
struct SeatTable {
    bool valid = false;
    Seat seats[kSeatCount];
    std::vector<std::int32_t> pad_ids;           // connected pads
    std::vector<SeatDeviceEvent> device_presses; // this frame's confirm and back presses
};

// Clears the four seats and gives seat 0 to the keyboard and mouse.
void seat_table_reset(SeatTable& table);
// Marks the table valid with all four seats empty.
void seat_table_clear(SeatTable& table);
// Brings the seats in line with the connected devices.
void seat_devices_refresh(SeatTable& table, BrindleHandle& framework);
// The seat (0..3) that holds the device, joining it to a free seat when none does;
// negative when every seat is taken.
std::int32_t seat_of_device_or_none(SeatTable& table, std::uint8_t device_kind, std::int32_t device_id);
// A confirm or back press from the keyboard or a pad; false for every other event.
bool seat_key_event(const SDL_Event& event, SeatDeviceEvent& out);
