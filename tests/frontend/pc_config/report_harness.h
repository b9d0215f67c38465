#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/pc_config/report_dev_switches.h"
#include "frontend/pc_config/report_services.h"
#include "support/test_support.h"
#include "ui/ui.h"

namespace frontend_test {

// What the overlay handed the report system.
struct QueuedNote {
    std::string note;
    std::string shot;
    std::string record;
    friend bool operator==(const QueuedNote&, const QueuedNote&) = default;
};

// A front end with the report overlay over it: a settable merged pad and pointer, a
// recording report system (endpoint, consent, answers, the shot file in a folder of its
// own), SDL's text input and clock as fields, and no developer switch set.
class ReportHarness {
public:
    // With the environment's developer switches instead of none.
    explicit ReportHarness(bool environment_switches = false);
    ~ReportHarness();
    ReportHarness(const ReportHarness&) = delete;
    ReportHarness& operator=(const ReportHarness&) = delete;

    // One front-end update of the overlay with these pad presses (also as repeat
    // pulses); afterwards the pad and the pointer's presses are cleared. The cues of the
    // update are kept.
    void update(std::uint16_t pressed = 0);
    // The same with the pressed and the auto-repeat words apart.
    void update_words(std::uint16_t pressed, std::uint16_t repeat);
    void move_pointer(float x, float y);
    void click(float x, float y);
    void right_click();
    // A key press or a text event through report_screen_event; its answer.
    bool key(std::int32_t keycode);
    bool text(const char* typed);
    std::vector<int> cues() const;
    // The pad and pointer words the screen underneath would see after the last update.
    std::uint16_t left_pressed = 0;
    bool left_clicked = false;
    bool left_right_clicked = false;
    std::int32_t left_wheel = 0;

    qt_test::TempDir dir;
    Ui ui;
    FrontEnd front_end;
    ReportServices services;
    ReportDevSwitches switches;

    bool configured = true;
    int consent = 1;
    bool should_ask = false;
    std::vector<bool> consent_answers;
    std::string queue_answer; // empty: queued
    std::vector<QueuedNote> queued;
    std::string fight_record;
    std::int32_t game_state_seen = -1;
    bool fighting_seen = false;
    std::string rules_seen;
    bool text_input_ok = true;
    int text_starts = 0;
    int text_stops = 0;
    std::uint64_t ticks = 0;
    int crashes = 0;
    std::string shot_path() const;
};

} // namespace frontend_test
