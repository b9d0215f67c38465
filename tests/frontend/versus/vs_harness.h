#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/options_harness.h"
#include "pc/seats/seat_device_event.h"
#include "pc/seats/seat_table.h"
#include "support/test_support.h"
#include "world/world.h"

namespace vs_test {

// Joystick ids of the harness's five connected pads: "Pad 1" to "Pad 5".
inline constexpr std::int32_t kPadIds[5] = {10, 11, 12, 13, 14};

DeviceKey pad_device(int pad);

// The versus set-up state over a fake seat table with five pads, scripted press events and
// seat pads, an empty save folder of its own, and a World for the record counts.
struct VsHarness {
    frontend_test::OptionsHarness h;
    std::unique_ptr<World> world = std::make_unique<World>();
    SeatTable seats;
    std::vector<SeatDeviceEvent> events;
    qt_test::TempDir save_dir;
    std::string folder = save_dir.path().string();
    std::string out; // standard output of the updates run so far

    VsHarness();
    ~VsHarness();
    VsHarness(const VsHarness&) = delete;
    VsHarness& operator=(const VsHarness&) = delete;

    FrontEnd& fe() { return h.front_end; }
    Ui& ui() { return h.ui; }
    VsEntry& vs() { return h.front_end.vs; }

    // One update: the press events and seat pads set before it are this update's, and are
    // cleared after it with the pointer's clicks and wheel.
    void update();
    void updates(int n);
    // Seat i's pad newly pressing these buttons (also as repeat pulses) in the next update.
    void press(int seat, std::uint16_t buttons);
    // A press event of a pad (0..4) or of the keyboard (-1).
    void event(int pad, bool confirm, bool back = false);
    // The cues played in the last update.
    std::vector<int> cues() const;
    // Enters the state and runs it to the joining proper.
    void run_to_joining();
    // Joins pads to seats in order, lets their latches go, and waits past the join.
    void join_pads(std::vector<int> pads);
    // From joining with at least two seats, answers yes and runs to the machine choice.
    void run_to_machine_choice();
    // Writes a kept machine's file in the save folder: a whole one, or a damaged one.
    void keep_machine(const std::string& name, bool whole, std::int16_t body = 0);
};

} // namespace vs_test
