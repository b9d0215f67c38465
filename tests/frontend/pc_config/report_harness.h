#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <SDL3/SDL_log.h>

#include "frontend/front_end.h"
#include "frontend/pc_config/report_dev_switches.h"
#include "frontend/pc_config/report_services.h"
#include "ui/ui.h"

namespace frontend_test {

// A report waiting in the report system's sender: the note, the picture's bytes (empty
// without one) and the fight.
struct QueuedNote {
    std::string note;
    std::string shot;
    std::string record;
    friend bool operator==(const QueuedNote&, const QueuedNote&) = default;
};
void PrintTo(const QueuedNote& queued, std::ostream* out);

// A front end with the report overlay over it: a settable merged pad and pointer, the
// program's own report system (consent, rate limit, queue, picture file) on a clock of the
// harness, SDL's text input and clock as fields, and no developer switch set.
//
// The report system lives once per process: the first harness brings it up on a reports
// folder of its own and a loopback endpoint where nothing listens, with a session that
// never starts its crash handlers, watchdog or sending thread, so what is queued stays in
// the sender's queue to be read back. Each harness starts ten minutes after the last one,
// with reports configured and consent on; it leaves them unconfigured, as the rest of the
// test program expects. The newest harness has the report system to itself.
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

    // The report system's side.
    // Whether it has an endpoint.
    void set_configured(bool configured);
    // 0 not asked yet; 1 and 2 are stored as the player's answer would be.
    void set_consent(int consent);
    int consent() const;
    // The consent file's text, empty without one.
    std::string consent_file() const;
    // Moves the report system's clock on.
    void advance_seconds(double seconds);
    // Queues another report through the report system now, as the developer switch would.
    void queue_other_report();
    // The reports in the sender's queue, oldest first.
    std::vector<QueuedNote> queued() const;
    // The front end's state as the report system keeps it: {"state", "fighting", "rules"}.
    std::string game_state() const;
    // The report system's log lines since the harness was made.
    std::vector<std::string> log;
    // What the fight record snapshot gives.
    std::string fight_record;
    std::string shot_path() const;

    Ui ui;
    FrontEnd front_end;
    ReportServices services;
    ReportDevSwitches switches;

    bool text_input_ok = true;
    int text_starts = 0;
    int text_stops = 0;
    std::uint64_t ticks = 0;
    int crashes = 0;

private:
    SDL_LogOutputFunction old_log_output = nullptr;
    void* old_log_user = nullptr;
};

} // namespace frontend_test
