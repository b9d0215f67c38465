/*
 * Hands out the table of outside calls, which is the program's own, built on first use, unless a
 * replacement has been set.
 */
#include "frontend/pc_config/options_services.h"

#include "pc/settings/pc_settings.h"
#include "pc/window/pc_window.h"
#include "report/report_consent.h"

namespace {

const OptionsServices& program_services()
{
    static const OptionsServices services{
        [](PcSettings& settings) { save_pc_settings(settings); },
        [](PcSettings& settings, bool apply_window) { apply_window_settings(settings, apply_window); },
        [] { return reports_configured(); },
        [] { return report_consent_state(); },
        [](bool on) { set_report_consent(on); },
    };
    return services;
}

const OptionsServices* current = nullptr;

} // namespace

const OptionsServices& options_services()
{
    return current != nullptr ? *current : program_services();
}

void set_options_services(const OptionsServices* services)
{
    // Just the pointer is kept, so the caller's object must stay alive until it is replaced or
    // reset with null.
    current = services;
}
