#pragma once

#include <cstdint>
#include <string>

#include "report/queued_report.h"

// The upload's time limit.
inline constexpr double kReportUploadSeconds = 20.0;

// No answer, a redirect (never followed), 408, 429 and server failures may go through
// later; anything else is final.
bool report_status_retryable(std::int32_t status);
// Builds the report's text, keeps it in the outbox and uploads it; the file goes once the
// report was taken or refused for good.
void send_report_now(const QueuedReport& report);
// Uploads text and logs how it went under name; the upload's result.
std::int32_t log_send_result(const std::string& text, const std::string& name);
