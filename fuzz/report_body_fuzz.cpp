// The report body's reader of the run log and its upload text: any bytes as a log's end.
// Nothing may throw, the text must be valid UTF-8 JSON, and while log lines remain it
// keeps within the budget.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "report/report_body.h"
#include "report/report_log_tail.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool cut_start = (data[0] & 1) != 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The second bit repeats the input to a whole tail, so that escapes can pass the budget;
    // without it the runs stay quick.
    std::string tail(input);
    while ((data[0] & 2) != 0 && !input.empty() && tail.size() < kReportLogTailBytes)
        tail.append(input.substr(0, kReportLogTailBytes - tail.size()));
    const std::vector<std::string> lines = report_log_lines_of(tail, cut_start);
    CHECK(lines.size() <= 2000);
    for (const std::string& line : lines)
        CHECK(line.size() <= 400);
    nlohmann::json body = nlohmann::json::object();
    body["kind"] = std::string(input.substr(0, 64));
    body["message"] = std::string(input.substr(0, 500));
    body["log"] = lines;
    body["replay"] = "QUJD";
    const std::string text = report_json_text(body);
    const nlohmann::json back = nlohmann::json::parse(text, nullptr, false);
    CHECK(!back.is_discarded());
    CHECK(back.contains("replay"));
    if (!body["log"].empty()) {
        nlohmann::json without = back;
        without.erase("replay");
        CHECK(without.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size() <=
              kReportTextBudget);
    }
    return 0;
}
