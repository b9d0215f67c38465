#include "report/report_send.h"

#include <filesystem>
#include <system_error>

#include <SDL3/SDL_log.h>

#include "report/report_body.h"
#include "report/report_outbox.h"
#include "report/report_state.h"
#include "report/report_upload.h"

bool report_status_retryable(std::int32_t status)
{
    // A redirect is never followed, and the report is not lost over it either.
    return status == 0 || (status >= 300 && status <= 399) || status == 408 || status == 429 || status >= 500;
}

std::int32_t log_send_result(const std::string& text, const std::string& name)
{
    std::string error;
    const std::int32_t result =
        report_upload()(report_endpoint(), report_state().token, text, error, kReportUploadSeconds);
    if (result >= 200 && result <= 299)
        SDL_Log("report: %s sent (%zu KiB)", name.c_str(), text.size() / 1024);
    else if (result != 0)
        SDL_Log("report: %s not sent: %s", name.c_str(), ("HTTP " + std::to_string(result)).c_str());
    else
        SDL_Log("report: %s not sent: %s", name.c_str(), error.c_str());
    return result;
}

void send_report_now(const QueuedReport& report)
{
    nlohmann::json body = build_report_json(report);
    const std::string text = report_json_text(body);
    // Building takes a while; consent may have gone meanwhile.
    if (!reports_on())
        return;
    const std::string id = body["id"].get<std::string>();
    // Kept before it goes: an upload cut off by the exit or a kill is tried by a later run,
    // and the file goes only once the server took the report or refused it for good.
    const std::filesystem::path kept =
        outbox_has_room() ? store_report_in_outbox(text, id, 1) : std::filesystem::path();
    const std::int32_t result = log_send_result(text, report.kind);
    if (!report_status_retryable(result)) {
        std::error_code ignored;
        if (!kept.empty())
            std::filesystem::remove(kept, ignored);
    } else if (kept.empty()) {
        store_report_in_outbox(text, id, 1);
    }
}
