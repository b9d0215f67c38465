#include "frontend/pc_config/report_harness.h"

#include <SDL3/SDL_events.h>

#include "frontend/pc_config/report_overlay.h"
#include "ui/support/seen_sprite.h"

namespace frontend_test {

namespace {

// Never dereferenced: the overlay only hands it to the text-input services.
SDL_Window* const kHarnessWindow = reinterpret_cast<SDL_Window*>(0x1000);

} // namespace

ReportHarness::ReportHarness(bool environment_switches)
{
    services.configured = [this] { return configured; };
    services.consent_state = [this] { return consent; };
    services.should_ask_consent = [this] { return should_ask && consent == 0; };
    services.set_consent = [this](bool on) {
        consent_answers.push_back(on);
        consent = on ? 1 : 2;
    };
    services.queue_player_report = [this](const std::string& note, const std::string& shot,
                                          const std::string& record) {
        queued.push_back({note, shot, record});
        return queue_answer;
    };
    services.shot_path = [this] { return shot_path(); };
    services.fight_snapshot = [this](const World*) { return fight_record; };
    services.set_game_state = [this](std::int32_t state, bool fighting, const std::string& rules) {
        game_state_seen = state;
        fighting_seen = fighting;
        rules_seen = rules;
    };
    services.start_text_input = [this](SDL_Window*) {
        ++text_starts;
        return text_input_ok;
    };
    services.stop_text_input = [this](SDL_Window*) { ++text_stops; };
    services.ticks_ms = [this] { return ticks; };
    services.crash_now = [this] { ++crashes; };
    set_report_services(&services);
    if (!environment_switches)
        set_report_dev_switches(&switches);
    ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
    front_end.window = kHarnessWindow;
    front_end.state = 160;
    front_end.pending_state = -1;
}

ReportHarness::~ReportHarness()
{
    set_report_services(nullptr);
    set_report_dev_switches(nullptr);
}

std::string ReportHarness::shot_path() const
{
    return (dir.path() / "shot.png").string();
}

void ReportHarness::update(std::uint16_t pressed)
{
    update_words(pressed, pressed);
}

void ReportHarness::update_words(std::uint16_t pressed, std::uint16_t repeat)
{
    ui.cues.clear();
    ++front_end.update_count;
    ui.pads[0].pressed = pressed;
    ui.pads[0].repeat = repeat;
    report_screen_update(front_end, ui);
    left_pressed = ui.pads[0].pressed;
    left_clicked = ui.pointer.clicked;
    left_right_clicked = ui.pointer.right_clicked;
    left_wheel = ui.pointer.wheel;
    ui.pads[0] = PadState{};
    ui.pointer.clicked = false;
    ui.pointer.right_clicked = false;
    ui.pointer.moved = false;
    ui.pointer.wheel = 0;
}

void ReportHarness::move_pointer(float x, float y)
{
    ui.pointer.x = x;
    ui.pointer.y = y;
    ui.pointer.present = true;
    ui.pointer.moved = true;
}

void ReportHarness::click(float x, float y)
{
    ui.pointer.x = x;
    ui.pointer.y = y;
    ui.pointer.present = true;
    ui.pointer.clicked = true;
}

void ReportHarness::right_click()
{
    ui.pointer.present = true;
    ui.pointer.right_clicked = true;
}

bool ReportHarness::key(std::int32_t keycode)
{
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.key = static_cast<SDL_Keycode>(keycode);
    return report_screen_event(front_end, event);
}

bool ReportHarness::text(const char* typed)
{
    SDL_Event event{};
    event.type = SDL_EVENT_TEXT_INPUT;
    event.text.text = typed;
    return report_screen_event(front_end, event);
}

std::vector<int> ReportHarness::cues() const
{
    std::vector<int> out;
    for (const UiCue& c : ui.cues) {
        if (c.bank == 0)
            out.push_back(c.cue);
    }
    return out;
}

} // namespace frontend_test
