#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/input/device_key.h"
#include "pc/seats/seat.h"
#include "pc/seats/seat_device_event.h"

union SDL_Event;

inline constexpr int kSeatCount = 4;

// Which device drives each of the four seats. In single-player mode every device drives
// seat 0; in seat mode the seats are authoritative.
struct SeatTable {
    std::uint8_t seat_mode = 0;
    Seat seats[kSeatCount];
    std::vector<std::int32_t> connected_pads; // joystick ids, in controller-list order
};

// Single-player mode with the keyboard and mouse in seat 0.
void seat_table_reset(SeatTable& table);
// Seat mode with all four seats free.
void seat_table_clear(SeatTable& table);
bool seat_device_live(const SeatTable& table, DeviceKey device);
// The seat the device drives, or -1.
int seat_of_device(const SeatTable& table, DeviceKey device);
// The device's seat, else the lowest free seat, now taken; -1 when all are taken.
int seat_join(SeatTable& table, DeviceKey device);
void seat_release(SeatTable& table, int seat);
// The seat is taken and its device is still there.
bool seat_has_device(const SeatTable& table, int seat);
// Live devices that no seat holds; 0 in single-player mode.
int seat_unseated_device_count(const SeatTable& table);
// The seat of the keyboard and mouse, or -1.
int keyboard_seat(const SeatTable& table);
// The device's name on screen.
std::string seat_device_name(const SeatTable& table, DeviceKey device);
// A confirm or back press from the keyboard or a pad; false for every other event.
bool seat_key_event(const SDL_Event& event, SeatDeviceEvent& out);
