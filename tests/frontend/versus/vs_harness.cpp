#include "frontend/versus/vs_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frontend/state_id.h"
#include "frontend/versus/vs_area_select_screen.h"
#include "save/vs_save_store.h"

namespace vs_test {

DeviceKey pad_device(int pad)
{
    return pad < 0 ? kKeyboardDevice : DeviceKey{kDeviceGamepad, kPadIds[pad]};
}

VsHarness::VsHarness()
{
    seats.connected_pads.assign(std::begin(kPadIds), std::end(kPadIds));
    seat_table_reset(seats);
    FrontEnd& front_end = h.front_end;
    front_end.world = world.get();
    front_end.seats = &seats;
    front_end.seat_events = &events;
    front_end.saves.folder = folder;
    front_end.state = state_number(StateId::kVsAreaSelect);
    h.ui.cadence = 60;
}

VsHarness::~VsHarness() = default;

void VsHarness::update()
{
    Ui& u = h.ui;
    u.cues.clear();
    h.front_end.update_count += 1;
    testing::internal::CaptureStdout();
    vs_area_select_update(h.front_end, u);
    out += testing::internal::GetCapturedStdout();
    for (std::size_t p = 1; p < Ui::kMenuPads; ++p) {
        u.pads[p].pressed = 0;
        u.pads[p].repeat = 0;
    }
    u.pointer.clicked = false;
    u.pointer.right_clicked = false;
    u.pointer.moved = false;
    u.pointer.wheel = 0;
    u.tick += 1;
    events.clear();
}

void VsHarness::updates(int n)
{
    for (int i = 0; i < n; ++i)
        update();
}

void VsHarness::press(int seat, std::uint16_t buttons)
{
    PadState& pad = h.ui.pads[std::size_t(seat) + 1];
    pad.pressed = buttons;
    pad.repeat = buttons;
}

void VsHarness::event(int pad, bool confirm, bool back)
{
    SeatDeviceEvent e;
    e.device = pad_device(pad);
    e.confirm = confirm ? 1 : 0;
    e.back = back ? 1 : 0;
    events.push_back(e);
}

std::vector<int> VsHarness::cues() const
{
    std::vector<int> list;
    for (const UiCue& cue : h.ui.cues)
        list.push_back(cue.cue);
    return list;
}

void VsHarness::run_to_joining()
{
    vs_area_select_enter(h.front_end, h.ui);
    for (int i = 0; i < 400 && !(vs().vs_step == kVsStepJoining && vs().vs_sub_step == 1); ++i)
        update();
    ASSERT_EQ(vs().vs_step, kVsStepJoining);
    ASSERT_EQ(vs().vs_sub_step, 1);
}

void VsHarness::join_pads(std::vector<int> pads)
{
    for (const int pad : pads)
        event(pad, true);
    update();
    updates(2);
}

void VsHarness::run_to_machine_choice()
{
    press(0, kPadStart);
    update();
    ASSERT_EQ(vs().vs_sub_step, 2) << "the question";
    updates(10);
    press(0, kPadA);
    update();
    ASSERT_EQ(vs().vs_sub_step, 5) << "yes";
    for (int i = 0; i < 400 && !(vs().vs_step == kVsStepMachineChoice && vs().vs_sub_step == 1); ++i)
        update();
    ASSERT_EQ(vs().vs_step, kVsStepMachineChoice);
}

void VsHarness::keep_machine(const std::string& name, bool whole, std::int16_t body)
{
    VsSave save;
    save.name = name;
    save.body.row = body;
    if (whole) {
        std::string error;
        ASSERT_TRUE(store_vs_save(h.front_end.saves, save, error)) << error;
        return;
    }
    std::filesystem::create_directories(vs_save_folder(folder));
    std::ofstream(vs_save_path(folder, save)) << "(not a machine";
}

} // namespace vs_test
