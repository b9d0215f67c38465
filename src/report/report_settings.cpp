#include "report/report_settings.h"

#include <mutex>

namespace {

// Reports are written from the crash handler and the sender thread too.
struct ReportSettingsState {
    std::mutex lock;
    std::vector<ReportSettingPair> settings;
};

ReportSettingsState& state()
{
    static ReportSettingsState s;
    return s;
}

} // namespace

void report_set_settings(std::vector<ReportSettingPair> settings)
{
    ReportSettingsState& s = state();
    const std::lock_guard<std::mutex> guard(s.lock);
    s.settings = std::move(settings);
}

std::vector<ReportSettingPair> report_settings()
{
    ReportSettingsState& s = state();
    const std::lock_guard<std::mutex> guard(s.lock);
    return s.settings;
}
