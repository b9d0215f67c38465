/*
 * Builds the JSON body of one report and turns it into the upload text. build_report_json cuts the
 * report's fields to their limits and adds the log, the packed fight record and the picture.
 * report_json_text then takes that body by reference and shortens its log until the text fits, so
 * the caller's body loses the same lines.
 */
#include "report/report_body.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/path_from_utf8.h"
#include "report/base64_encode.h"
#include "report/report_host.h"
#include "report/report_log_tail.h"
#include "report/report_session.h"
#include "report/scrub_user_folder.h"
#include "report/shot_to_jpeg.h"

namespace {

constexpr std::size_t kBodyMessageMax = 500;
constexpr std::size_t kBodyNoteMax = 1000;
constexpr std::size_t kBodyStackLines = 64;
constexpr std::size_t kBodyStackLineMax = 200;
constexpr const char* kNoSession = "0000000000000000";

// The replace handler matters: by default dump throws on broken UTF-8, which log lines or a crash
// file's text may contain.
std::string body_dump(const nlohmann::json& body)
{
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string compressed_record(const std::string& record)
{
    const auto compress = report_host().fight_record_compress;
    return compress != nullptr ? compress(record) : std::string();
}

} // namespace

nlohmann::json build_report_json(const QueuedReport& report)
{
    nlohmann::json body = nlohmann::json::object();
    body["version"] = 1;
    body["kind"] = report.kind;
    body["id"] = random_report_id();
    const nlohmann::json& info = report.session_info;
    const bool info_object = info.is_object();
    const auto session = info_object ? info.find("session") : info.end();
    body["session"] = info_object && session != info.end() && session->is_string()
                          ? session->get<std::string>()
                          : std::string(kNoSession);
    // Kept aside until the replay is settled, because a remark about a replay left out may still
    // be appended after the cut.
    std::string message = cut_bytes(scrub_user_folder(report.message), kBodyMessageMax);
    if (!report.note.empty())
        body["note"] = cut_bytes(report.note, kBodyNoteMax);
    body["uptime"] = report.uptime < 0 ? 0 : report.uptime;
    for (const char* name : {"build", "system", "game", "settings"}) {
        const auto member = info_object ? info.find(name) : info.end();
        body[name] = info_object && member != info.end() ? *member : nlohmann::json::object();
    }
    nlohmann::json stack = nlohmann::json::array();
    for (const std::string& line : report.stack) {
        if (stack.size() >= kBodyStackLines)
            break;
        stack.push_back(cut_bytes(scrub_user_folder(line), kBodyStackLineMax));
    }
    body["stack"] = std::move(stack);
    body["log"] = report_log_lines(report.log_path, report_host().logs_folder);
    if (!report.fight_record.empty()) {
        const std::string packed = compressed_record(report.fight_record);
        // The limit applies before base64, which makes 4 characters of every 3 bytes: a record of
        // exactly 1572864 bytes becomes 2097152 characters. An empty result means there was no
        // compressor or it gave nothing, and the remark then says 0 KiB.
        if (!packed.empty() && packed.size() <= kReportReplayMax) {
            body["replay"] = base64_encode(packed);
            body["replay_bytes"] = report.fight_record.size();
        } else {
            message += " (replay left out: " + std::to_string(packed.size() / 1024) + " KiB)";
        }
    }
    body["message"] = std::move(message);
    // The picture file is removed even when the conversion gives nothing, so a second call for the
    // same report cannot count on a picture.
    if (!report.shot_path.empty()) {
        const std::string shot = shot_to_jpeg(report.shot_path);
        std::error_code ignored;
        std::filesystem::remove(path_from_utf8(report.shot_path), ignored);
        if (!shot.empty())
            body["shot"] = shot;
    }
    return body;
}

std::string report_json_text(nlohmann::json& body)
{
    nlohmann::json aside = nlohmann::json::object();
    for (const char* name : {"shot", "replay"}) {
        const auto member = body.find(name);
        if (member != body.end()) {
            aside[name] = std::move(*member);
            body.erase(member);
        }
    }
    std::string text = body_dump(body);
    const auto log = body.find("log");
    while (text.size() > kReportTextBudget && log != body.end() && log->is_array() && !log->empty()) {
        // A quarter goes at a time to save repeated dumps: 100 lines become 75, then 57. Short
        // logs lose one line, since 3 / 4 is 0 and the loop would never end. An empty log ends it
        // even when the text is still over budget.
        const std::size_t drop = log->size() <= 7 ? 1 : log->size() / 4;
        log->erase(log->begin(), log->begin() + std::ptrdiff_t(drop));
        text = body_dump(body);
    }
    if (aside.empty())
        return text;
    for (auto it = aside.begin(); it != aside.end(); ++it)
        body[it.key()] = std::move(*it);
    return body_dump(body);
}
