#pragma once

#include <functional>

struct PcSettings;

// What the PC CONFIG items call outside themselves: saving and applying the settings and
// the report service. Tests put counting ones in place.
struct OptionsServices {
    std::function<void(PcSettings&)> save;
    std::function<void(PcSettings&, bool apply_window)> apply;
    std::function<bool()> reports_configured;
    std::function<int()> consent_state; // 0 not asked, 1 on, 2 off
    std::function<void(bool on)> set_consent;
};

// The services in use: the program's own unless others were put in place.
const OptionsServices& options_services();
// Puts services in place until the next call; null goes back to the program's own. Main
// thread only.
void set_options_services(const OptionsServices* services);
