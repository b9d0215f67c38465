// What an earlier run left in the reports folder: a crash file and a session file, read from
// the same bytes, the crash context going into a report body as the last-session check
// hands it over. Nothing may fail; the cuts while reading hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "report/crash_file_info.h"
#include "report/last_session_check.h"
#include "report/queued_report.h"
#include "report/report_body.h"
#include "report/report_file_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CrashFileInfo info;
    const bool read = crash_info_from_text(input, info);
    CHECK(read == (input.substr(0, input.find('\n')) == "quarrytide-crash 1"));
    CHECK(info.stack.size() <= kCrashStackLinesMax);
    for (const std::string& line : info.stack)
        CHECK(line.size() <= kCrashStackLineMax);
    CHECK(info.reason.size() <= kReportFileLineMax && info.context.size() <= kReportFileLineMax);

    const SessionFileFacts facts = session_facts_from_text(input);
    CHECK(facts.pid >= 0 && facts.pid <= 2147483647);
    CHECK(facts.session_id.size() <= kReportFileLineMax && facts.log_path.size() <= kReportFileLineMax);

    QueuedReport report;
    report.kind = "crash";
    report.message = info.reason;
    report.stack = info.stack;
    report.session_info = nlohmann::json::parse(info.context, nullptr, false);
    if (!report.session_info.is_object())
        report.session_info = nlohmann::json::object();
    nlohmann::json body = build_report_json(report);
    CHECK(body.is_object() && body["session"].is_string() && body["stack"].size() == info.stack.size());
    CHECK(!report_json_text(body).empty());
    return 0;
}
