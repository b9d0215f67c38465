#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct SDL_Window;
struct World;

// What the report overlay calls outside the front end: the report system, SDL's text
// input and clock, the developer crash. Tests put recording ones in place.
struct ReportServices {
    std::function<bool()> configured;
    std::function<int()> consent_state; // 0 not asked, 1 on, 2 off
    std::function<bool()> should_ask_consent;
    std::function<void(bool on)> set_consent;
    // Empty when queued, else the text that tells the player why not.
    std::function<std::string(const std::string& note, const std::string& shot_path,
                              const std::string& fight_record)>
        queue_player_report;
    std::function<std::string()> shot_path;
    std::function<std::string(const World* world)> fight_snapshot;
    std::function<void(std::int32_t state, bool fighting, const std::string& rules)> set_game_state;
    std::function<bool(SDL_Window* window)> start_text_input;
    std::function<void(SDL_Window* window)> stop_text_input;
    std::function<std::uint64_t()> ticks_ms; // the caret's clock
    std::function<void()> crash_now;
};

// The services in use: the program's own unless others were put in place.
const ReportServices& report_services();
// Puts services in place until the next call; null goes back to the program's own. Main
// thread only.
void set_report_services(const ReportServices* services);
