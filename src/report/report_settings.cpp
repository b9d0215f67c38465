/*
 * Keeps the settings part of reports under the state's mutex and, once a session has started,
 * renews the crash context after each change.
 */
#include "report/report_settings.h"

#include <mutex>
#include <utility>

#include "report/report_session.h"
#include "report/report_state.h"

void report_set_settings(std::vector<ReportSettingPair> settings)
{
    ReportState& state = report_state();
    {
        const std::lock_guard<std::mutex> guard(state.mutex);
        state.settings = std::move(settings);
    }
    // Outside the lock, because refresh_crash_context takes the same mutex again.
    if (state.session_started)
        refresh_crash_context();
}

std::vector<ReportSettingPair> report_settings()
{
    ReportState& state = report_state();
    const std::lock_guard<std::mutex> guard(state.mutex);
    return state.settings;
}
