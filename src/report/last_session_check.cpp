/*
 * Turns what earlier runs left in the reports folder into "crash" reports and deletes the
 * leftovers. check_last_session first goes through the running- files, where a run whose process
 * is gone and that left no crash file becomes an unclean exit. It then goes through the crash-
 * files, sending the newest and deleting the others. In both passes the files are read and removed
 * before seams.send gets the report, and this run's own files are skipped by session id.
 */
#include "report/last_session_check.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include <SDL3/SDL_log.h>

#include "base/path_from_utf8.h"
#include "report/crash_file_info.h"
#include "report/report_file_lines.h"
#include "report/report_outbox.h"
#include "report/report_send.h"
#include "report/report_session.h"
#include "report/report_state.h"
#include "report/scrub_user_folder.h"

namespace {

namespace fs = std::filesystem;

// The newest crash files sent; older ones go unsent.
constexpr std::size_t kCrashFilesSent = 3;
constexpr std::size_t kSessionIdMax = 64;
// Ours are a few hundred bytes; the lines that count come first.
constexpr std::uint64_t kSessionFileReadMax = 1024 * 1024;
// The reason as it goes into the log: one line, cut.
constexpr std::size_t kLoggedReasonMax = 200;

// At most max bytes, cut at the start of a UTF-8 character.
std::string cut_at_character(std::string text, std::size_t max)
{
    if (text.size() <= max)
        return text;
    // text[max] exists here because the text is longer than max. With max 200 and a three-byte
    // character at bytes 199 to 201, end steps back to 199 and the whole character goes. The dots
    // come on top of max.
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text + "...";
}

// The file's own name for a log line, control bytes shown as "?".
std::string logged_file_name(const fs::path& path)
{
    std::string name = path.filename().native();
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return cut_at_character(std::move(name), kLoggedReasonMax);
}

// Leading digits, 0 without any or when they name no process id.
long leading_pid(std::string_view text)
{
    long long value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // Without digits value is still 0, and an overflow is reported as a problem. The upper bound
    // matters because probe_process narrows to pid_t: with a 32-bit pid_t, 4294967297 would
    // otherwise probe process 1.
    if (problem != std::errc() || value <= 0 || value > std::numeric_limits<pid_t>::max())
        return 0;
    return long(value);
}

void take_session_line(std::string_view line, SessionFileFacts& facts)
{
    if (line.size() <= 3)
        return;
    if (line.substr(0, 4) == "pid ") {
        const std::string_view rest = line.substr(4);
        // from_chars takes a sign; a session file's pid has none.
        facts.pid = !rest.empty() && rest.front() >= '0' && rest.front() <= '9' ? leading_pid(rest) : 0;
    } else if (line.substr(0, 8) == "session ") {
        facts.session_id.assign(line.substr(8));
    } else if (line.substr(0, 4) == "log ") {
        facts.log_path.assign(line.substr(4));
    }
}

void remove_quietly(const fs::path& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

bool exists_unfollowed(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

int probe_process(long pid)
{
    return kill(pid_t(pid), 0) == 0 ? 0 : errno;
}

void check_session_files(const std::string& folder, const std::string& session_id,
                         const LastSessionSeams& seams)
{
    for (const fs::path& path : list_outbox(folder, "running-", ".txt")) {
        SessionFileFacts facts;
        if (!read_session_file(path.native(), facts))
            continue;
        if (facts.session_id.empty() || facts.session_id == session_id)
            continue;
        if (!plain_session_id(facts.session_id)) {
            SDL_Log("report: %s names no session of ours; left alone", logged_file_name(path).c_str());
            continue;
        }
        // Pid 0 would probe our own process group and always answer: no pid, the run is over.
        if (facts.pid != 0 && facts.pid != long(getpid())) {
            // 0 or EPERM means that a process with this pid exists, so the file stays for a later
            // run to check. Our own pid is not probed: the file names another session, so the
            // number was reused and we would find ourselves.
            const int answer = seams.probe(facts.pid);
            if (answer == 0 || answer == EPERM)
                continue;
        }
        remove_quietly(path);
        const std::string stem = folder + "crash-" + facts.session_id;
        // The crash file tells more than an unclean exit would; check_crash_files takes it next,
        // together with the .fight file left in place here.
        if (exists_unfollowed(path_from_utf8(stem + ".txt")))
            continue;
        QueuedReport report;
        report.kind = "crash";
        report.message = kUncleanExitMessage;
        report.session_info = collect_session_info();
        report.session_info["session"] = facts.session_id;
        report.log_path = facts.log_path;
        const fs::path fight = path_from_utf8(stem + ".fight");
        report.fight_record = read_report_file(fight);
        remove_quietly(fight);
        seams.send(report);
    }
}

void check_crash_files(const std::string& folder, const std::string& session_id,
                       const LastSessionSeams& seams)
{
    const std::vector<fs::path> crashes = list_outbox(folder, "crash-", ".txt");
    const std::string own = "crash-" + session_id;
    for (std::size_t index = 0; index < crashes.size(); ++index) {
        const fs::path& path = crashes[index];
        if (path.stem().native() == own)
            continue;
        fs::path fight = path;
        fight.replace_extension(".fight");
        CrashFileInfo info;
        // Adding to index, not subtracting from the size, avoids an unsigned wrap with fewer than
        // three files. With five files, indexes 2, 3 and 4 are sent and 0 and 1 are not even
        // opened. This relies on list_outbox giving the newest last.
        if (index + kCrashFilesSent >= crashes.size() && read_crash_file(path.native(), info)) {
            QueuedReport report;
            report.kind = "crash";
            report.message = info.reason;
            report.stack = std::move(info.stack);
            report.log_path = info.log_path;
            report.fight_record = read_report_file(fight);
            // With exceptions turned off, broken text gives a discarded value, which is no object,
            // so the report falls back to facts collected now.
            nlohmann::json context = nlohmann::json::parse(info.context, nullptr, false);
            report.session_info = context.is_object() ? std::move(context) : collect_session_info();
            // A damaged file may hold a reason of any length and any bytes.
            std::string reason = scrub_user_folder(cut_at_character(info.reason, 4 * kLoggedReasonMax));
            // Scrubbing has run before the final cut to 200 bytes, so a match crossing that point
            // was still whole. A line feed left in would split the log line.
            for (char& c : reason)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    c = '?';
            SDL_Log("report: last time's crash (%s) goes now",
                    cut_at_character(std::move(reason), kLoggedReasonMax).c_str());
            // Gone before the upload, which keeps the report in the outbox until the server
            // takes it: a run cut off meanwhile sends it once, not twice.
            remove_quietly(path);
            remove_quietly(fight);
            seams.send(report);
        }
        // Files too old to send or not readable as a crash file end here too, so they do not come
        // back at the next start.
        remove_quietly(path);
        remove_quietly(fight);
    }
}

} // namespace

SessionFileFacts session_facts_from_text(std::string_view text)
{
    SessionFileFacts facts;
    for_each_report_line(text, [&](std::string_view line) { take_session_line(line, facts); });
    return facts;
}

// Fills in facts without resetting it first, so the caller passes a fresh one.
bool read_session_file(const std::string& path, SessionFileFacts& facts)
{
    return for_each_report_file_line(
        path, [&](std::string_view line) { take_session_line(line, facts); }, kSessionFileReadMax);
}

bool plain_session_id(std::string_view id)
{
    if (id.empty() || id.size() > kSessionIdMax)
        return false;
    for (const char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

LastSessionSeams default_last_session_seams()
{
    LastSessionSeams seams;
    seams.send = &send_report_now;
    seams.probe = &probe_process;
    return seams;
}

void check_last_session(const std::string& session_id)
{
    check_last_session(session_id, default_last_session_seams());
}

void check_last_session(const std::string& session_id, const LastSessionSeams& seams)
{
    const std::string& folder = reports_folder();
    if (folder.empty())
        return;
    // Session files go first: check_crash_files deletes crash files, and a crashed run whose crash
    // file was already gone would be reported again as an unclean exit.
    check_session_files(folder, session_id, seams);
    check_crash_files(folder, session_id, seams);
}
