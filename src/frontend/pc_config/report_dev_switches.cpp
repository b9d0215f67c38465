/*
 * Serves the developer switches from one current pointer, which a test may set, or else from a
 * copy of the environment made on the first call that needs it.
 */
#include "frontend/pc_config/report_dev_switches.h"

#include <cstdlib>

namespace {

const ReportDevSwitches* report_switches_current = nullptr;

} // namespace

std::int32_t report_dev_switch_value(const char* text)
{
    if (text == nullptr)
        return -1;
    // Text without leading digits reads as 0, not as the unset -1.
    return static_cast<std::int32_t>(std::strtol(text, nullptr, 10));
}

const ReportDevSwitches& report_dev_switches()
{
    if (report_switches_current != nullptr)
        return *report_switches_current;
    static const ReportDevSwitches read{
        report_dev_switch_value(std::getenv("GRAVELSTORM_DEV_REPORT")),
        report_dev_switch_value(std::getenv("GRAVELSTORM_DEV_REPORT_OPEN")),
        report_dev_switch_value(std::getenv("GRAVELSTORM_DEV_CRASH")),
    };
    return read;
}

void set_report_dev_switches(const ReportDevSwitches* switches)
{
    report_switches_current = switches;
}
