/*
 * Opens and closes the report overlay kept in FrontEnd, going through the report services for
 * consent, text input and the picture's path. Opening resets the selection, message and picture
 * state but leaves the note alone. The text_input_started flag links the two functions: it
 * prevents a second start while one is active and lets closing stop just what was started.
 */
#include "frontend/pc_config/bug_report_screen.h"

#include <filesystem>
#include <system_error>

#include "base/path_from_utf8.h"
#include "frontend/front_end.h"
#include "frontend/pc_config/report_services.h"

namespace {

constexpr const char* kReportsOffText = "BUG REPORTS ARE OFF. TURN THEM ON IN PC CONFIG, GAME.";

} // namespace

void open_bug_report_screen(FrontEnd& front_end, bool from_pause)
{
    const ReportServices& services = report_services();
    if (!services.configured())
        return;
    ReportOverlay& r = front_end.report;
    r.screen = kReportScreenNote;
    r.row = 0;
    r.choice = 0;
    r.message.clear();
    r.message_timer = 0;
    r.from_pause = from_pause;
    r.attach_picture = true;
    r.shot_state = from_pause ? kReportShotWanted : kReportShotNone;
    // Without text input the pad and the mouse still pick letters.
    if (front_end.window != nullptr && !r.text_input_started)
        r.text_input_started = services.start_text_input(front_end.window);
    // Without consent the screen still opens, with a message that says where to turn reports on.
    if (services.consent_state() != 1) {
        r.message = kReportsOffText;
        r.message_timer = kReportMessageUpdates;
    }
}

void close_report_screen(FrontEnd& front_end)
{
    const ReportServices& services = report_services();
    ReportOverlay& r = front_end.report;
    const std::string shot = services.shot_path();
    if (!shot.empty()) {
        // The error code overload keeps a failed removal, such as a locked file, from throwing, so
        // the screen still closes.
        std::error_code code;
        std::filesystem::remove(path_from_utf8(shot), code);
    }
    if (r.text_input_started && front_end.window != nullptr)
        services.stop_text_input(front_end.window);
    r.text_input_started = false;
    r.screen = kReportScreenClosed;
}
