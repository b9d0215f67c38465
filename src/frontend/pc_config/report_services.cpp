/*
 * Gives the overlay one table of outside calls. report_services returns the table put in place by
 * set_report_services, or else the program's own, whose entries forward to the report system and
 * SDL. The choice is made on each call, so a swap takes effect at the next one.
 */
#include "frontend/pc_config/report_services.h"

#include <SDL3/SDL_keyboard.h>
#include <SDL3/SDL_timer.h>

#include "report/report_consent.h"
#include "report/report_host.h"
#include "report/report_queue.h"
#include "report/reports.h"

namespace {

const ReportServices& report_program_services()
{
    // The entries are matched to the fields of ReportServices by position, so both orders must
    // change together.
    static const ReportServices services{
        [] { return reports_configured(); },
        [] { return report_consent_state(); },
        [] { return should_ask_report_consent(); },
        [](bool on) { set_report_consent(on); },
        [](const std::string& note, const std::string& shot, const std::string& record) {
            return queue_player_report(note, shot, record);
        },
        [] { return report_shot_path(); },
        [](const World* world) { return report_fight_snapshot(world); },
        [](std::int32_t state, bool fighting, const std::string& rules) {
            report_set_game_state(state, fighting, rules);
        },
        [](SDL_Window* window) { return SDL_StartTextInput(window); },
        [](SDL_Window* window) { SDL_StopTextInput(window); },
        [] { return static_cast<std::uint64_t>(SDL_GetTicks()); },
        [] { dev_crash_now(); },
    };
    return services;
}

const ReportServices* report_services_current = nullptr;

} // namespace

const ReportServices& report_services()
{
    return report_services_current != nullptr ? *report_services_current : report_program_services();
}

void set_report_services(const ReportServices* services)
{
    // Just the pointer is kept, so the caller's table must outlive its use here.
    report_services_current = services;
}
