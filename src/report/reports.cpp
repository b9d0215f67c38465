/*
 * Holds the process's one ReportState and decides when a report may be made. reports_init must run
 * first: it sets the endpoint, the folder and the stored consent, and starts the session if
 * consent was given earlier; set_report_consent can start it later. Automatic and player reports
 * pass the same rate limit, are filled with the session facts and then go to the sender. The
 * setters for GPU and game state change the record under its mutex and renew the crash context
 * afterwards. mark_clean_exit ends the session and removes its file.
 */
#include "report/reports.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include <SDL3/SDL_log.h>

#include "base/path_from_utf8.h"
#include "base/whole_file_write.h"
#include "report/crash_handlers.h"
#include "report/hang_watchdog.h"
#include "report/report_build_settings.h"
#include "report/report_clock.h"
#include "report/report_consent.h"
#include "report/report_endpoint_choice.h"
#include "report/report_host.h"
#include "report/report_outbox.h"
#include "report/report_queue.h"
#include "report/report_sender.h"
#include "report/report_session.h"
#include "report/report_settings.h"
#include "report/report_state.h"
#include "report/scrub_user_folder.h"
#include "sexp/regular_file.h"

namespace {

constexpr std::uint64_t kConsentFileMax = 4096;
constexpr std::size_t kMessageMax = 500;
constexpr std::size_t kNoteMax = 1000;
constexpr const char* kReportsOff = "Bug reports are off. Turn them on in PC CONFIG, GAME.";
constexpr const char* kReportJustWent = "A report just went. Try again in a few seconds.";

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* consent_word(std::uint32_t consent)
{
    return consent == 1 ? "on" : consent == 2 ? "off" : "not asked yet";
}

// Takes the result of getenv directly, so null means unset. "1" and "10" count, "true" and an
// empty value don't.
bool begins_with_one(const char* value)
{
    return value != nullptr && value[0] == '1';
}

// Read through a volatile object, so no compiler can prove the write lands on null and
// drop it.
int* volatile crash_target = nullptr;

} // namespace

ReportState& report_state()
{
    // Never destroyed: threads still running at exit may use it.
    static ReportState* state = new ReportState();
    return *state;
}

// A start of 0 stands for a state not yet initialised. Otherwise the clock's nanoseconds become
// seconds: a difference of 2500000000 gives 2.5.
double report_uptime_of(const ReportState& state)
{
    if (state.start_ticks == 0)
        return 0.0;
    return double(report_clock_ns() - state.start_ticks) * 1e-9;
}

double report_uptime()
{
    return report_uptime_of(report_state());
}

const std::string& reports_folder()
{
    return report_state().folder;
}

std::string report_endpoint()
{
    return report_state().endpoint;
}

bool reports_configured()
{
    return !report_state().endpoint.empty();
}

// Says nothing about quiet mode, which queue_report checks separately.
bool reports_on()
{
    const ReportState& state = report_state();
    return !state.endpoint.empty() && state.consent.load() == 1;
}

bool reports_quiet()
{
    return report_state().quiet;
}

int report_consent_state()
{
    return int(report_state().consent.load());
}

// Only the first word counts, and it must match exactly. For "  yes\n" begin stops at 2 and end at
// 5, giving "yes" and 1; "Yes", "yes," and an empty text give 0, which is the same as not asked
// yet.
int consent_from_text(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && is_blank(text[begin]))
        ++begin;
    std::size_t end = begin;
    while (end < text.size() && !is_blank(text[end]))
        ++end;
    const std::string_view word = text.substr(begin, end - begin);
    return word == "yes" ? 1 : word == "no" ? 2 : 0;
}

// Only capture runs can be quiet: capture with the switch unset gives true, capture with "1" gives
// false, and a run without capture gives false whatever the switch says.
bool report_run_quiet(bool capture, const char* reports_switch)
{
    return capture && !begins_with_one(reports_switch);
}

void reports_init(bool capture)
{
    ReportState& state = report_state();
    if (state.initialised)
        return;
    state.initialised = true;
    state.start_ticks = report_clock_ns();
    state.quiet = report_run_quiet(capture, std::getenv("GRAVELSTORM_REPORTS"));
    // Must be set before report_session_start, which builds its file names from it.
    state.session_id = random_report_id();
    ReportEndpointChoice choice =
        choose_report_endpoint(std::getenv("GRAVELSTORM_REPORT_URL"), kBuiltReportUrl, kBuiltReportToken);
    if (choice.refused)
        SDL_Log("report: the report address is not https; reports stay off");
    state.endpoint = std::move(choice.url);
    state.token = std::move(choice.token);
    // Only an absolute preference folder: a relative one would put the reports wherever the
    // program was started.
    const std::string& user_folder = report_host().user_folder;
    // Code that adds file names relies on the closing slash: "/x/y" and "/x/y/" both give
    // "/x/y/reports/". Otherwise the folder stays empty, which also keeps the session from
    // starting.
    if (!user_folder.empty() && user_folder.front() == '/')
        state.folder = user_folder + (user_folder.back() == '/' ? "" : "/") + "reports/";
    // Without an endpoint the consent file isn't read, so consent stays at 0.
    if (state.endpoint.empty())
        return;
    // Without a reports folder there is no consent file: one in the working folder would
    // turn reports on for a run that can keep no session.
    if (!state.folder.empty()) {
        std::string bytes;
        if (read_regular_file(state.folder + "consent.txt", kConsentFileMax, bytes) == RegularFileResult::ok)
            state.consent.store(std::uint32_t(consent_from_text(bytes)));
    }
    SDL_Log("report: bug reports %s", consent_word(state.consent.load()));
    if (state.consent.load() == 1)
        report_session_start();
}

void set_report_consent(bool on)
{
    ReportState& state = report_state();
    if (state.folder.empty() || state.endpoint.empty())
        return;
    // Consent is atomic because it is read without the mutex, so the new answer takes effect here,
    // before the file is written.
    state.consent.exchange(on ? 1 : 2);
    std::error_code code;
    const std::filesystem::path folder = path_from_utf8(state.folder);
    // The folder may not exist yet, since report_session_start makes it only once consent has been
    // given.
    std::filesystem::create_directories(folder, code);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, code);
    std::string error;
    // These are the words consent_from_text recognises when the next run reads the file.
    write_file_whole(state.folder + "consent.txt", on ? "yes\n" : "no\n", error);
    SDL_Log("report: bug reports %s", on ? "on" : "off");
    if (on)
        report_session_start();
    else
        clear_outbox();
}

bool should_ask_report_consent()
{
    const ReportState& state = report_state();
    // The switch lifts only the quiet condition; a missing endpoint or folder, or an answer
    // already given, still prevents the question.
    const bool forced = begins_with_one(std::getenv("GRAVELSTORM_DEV_REPORT_ASK"));
    if (state.endpoint.empty() || state.folder.empty() || (state.quiet && !forced))
        return false;
    return state.consent.load() == 0;
}

void mark_clean_exit()
{
    ReportState& state = report_state();
    if (!state.initialised || state.clean_exit)
        return;
    state.clean_exit = true;
    if (!state.session_started)
        return;
    // The watchdog goes first, so that waiting for the sender, while no frame begins, can't pass
    // for a hang.
    stop_hang_watchdog();
    // A thread left behind may still fault while the process ends; that is no crash of a
    // run that ended in order and has no session file left.
    if (stop_report_sender(2.0))
        stand_down_crash_files();
    std::error_code code;
    std::filesystem::remove(path_from_utf8(state.session_file), code);
}

void report_set_gpu_text(const std::string& text)
{
    ReportState& state = report_state();
    {
        const std::lock_guard<std::mutex> guard(state.mutex);
        state.gpu_text = text;
    }
    // The block above has released the mutex, which refresh_crash_context needs for itself.
    if (state.session_started)
        refresh_crash_context();
}

void report_set_game_state(std::int32_t game_state, bool fighting, const std::string& rules)
{
    ReportState& state = report_state();
    {
        const std::lock_guard<std::mutex> guard(state.mutex);
        // A call that changes nothing returns before the session facts are collected and written
        // out again. The starting values count as well: -1, false and "retail" as a first call do
        // nothing.
        if (state.game_state == game_state && state.fighting == fighting && state.rules == rules)
            return;
        state.game_state = game_state;
        state.fighting = fighting;
        state.rules = rules;
    }
    if (state.session_started)
        refresh_crash_context();
}

// The null write is the point: the checked build must let it reach the signal.
__attribute__((no_sanitize("null"))) void dev_crash_now()
{
    SDL_Log("report: crashing on purpose (GRAVELSTORM_DEV_CRASH)");
    int* target = crash_target;
    *static_cast<volatile int*>(target) = 1;
    // Reached only if the write didn't end the process; it keeps the promise that this function
    // never returns.
    __builtin_trap();
}

// The caller must hold state.mutex, because the check and the update belong together. Both sorts
// of report share the ten-second gap: after a player report at 100 s, an automatic one at 105 s is
// refused, while at 110 s the gap no longer stands in its way. A refusal changes nothing in state,
// so repeated tries don't lengthen the wait.
bool report_rate_limit(ReportState& state, const std::string& kind, bool repeatable, std::string& reason)
{
    const double now = report_uptime_of(state);
    if (now - state.last_report_time < 10.0) {
        reason = kReportJustWent;
        return false;
    }
    // Repeatable reports leave the record of kinds and the count alone, so they don't use up the
    // automatic ones.
    if (repeatable) {
        state.last_report_time = now;
        return true;
    }
    if (state.auto_kinds_sent.count(kind) != 0 || state.auto_reports > 5) {
        reason = "already sent one";
        return false;
    }
    state.last_report_time = now;
    state.auto_kinds_sent.insert(kind);
    ++state.auto_reports;
    return true;
}

// Call without state.mutex held, since collect_session_info locks it. The message is cut to 500
// bytes and the uptime to whole seconds, so 12.9 becomes 12.
QueuedReport make_queued_report(const std::string& kind, const std::string& message)
{
    QueuedReport report;
    report.kind = kind;
    report.message = message.substr(0, kMessageMax);
    report.session_info = collect_session_info();
    report.log_path = report_host().run_log_path;
    report.uptime = std::int64_t(report_uptime());
    return report;
}

bool queue_report(const std::string& kind, const std::string& message, const std::string& fight_record,
                  const std::vector<std::string>& stack)
{
    ReportState& state = report_state();
    // Quiet mode stops automatic reports only; queue_player_report has no such check.
    if (state.endpoint.empty() || state.consent.load() != 1 || state.quiet)
        return false;
    std::string reason;
    {
        // One lock covers the check and the entry, so two threads reporting the same kind at once
        // can't both pass. It ends before make_queued_report takes the mutex again.
        const std::lock_guard<std::mutex> guard(state.mutex);
        if (!report_rate_limit(state, kind, false, reason))
            return false;
    }
    QueuedReport report = make_queued_report(kind, message);
    report.fight_record = fight_record;
    report.stack = stack;
    SDL_Log("report: %s queued: %s", kind.c_str(), scrub_user_folder(message).c_str());
    return report_sender_wake(std::move(report));
}

// Returns an empty string when the report was queued, else the text that tells the player why not.
std::string queue_player_report(const std::string& note, const std::string& shot_path,
                                const std::string& fight_record)
{
    ReportState& state = report_state();
    if (state.endpoint.empty() || state.consent.load() != 1)
        return kReportsOff;
    std::string reason;
    {
        const std::lock_guard<std::mutex> guard(state.mutex);
        if (!report_rate_limit(state, "manual", true, reason))
            return reason;
    }
    QueuedReport report = make_queued_report("manual", "");
    report.note = note.substr(0, kNoteMax);
    if (!shot_path.empty()) {
        // report_shot_path is one fixed name, so the picture gets a random name of its own before
        // another shot can overwrite it. If the rename fails, the report goes without a picture.
        const std::string moved = state.folder + "shot-" + random_report_id() + ".png";
        std::error_code code;
        std::filesystem::rename(path_from_utf8(shot_path), path_from_utf8(moved), code);
        if (!code)
            report.shot_path = moved;
    }
    report.fight_record = fight_record;
    SDL_Log("report: the player's own queued (%zu letters%s%s)", note.size(),
            shot_path.empty() ? "" : ", a picture", fight_record.empty() ? "" : ", the fight");
    // Copied first, because the report is moved from in the next call and its path can't be relied
    // on afterwards.
    const std::string picture = report.shot_path;
    if (!report_sender_wake(std::move(report))) {
        // Dropped: the player hears so, and the picture would wait for nothing.
        if (!picture.empty()) {
            std::error_code code;
            std::filesystem::remove(path_from_utf8(picture), code);
        }
        return kReportJustWent;
    }
    return {};
}

// An empty result means there is no reports folder to put a picture in.
std::string report_shot_path()
{
    const std::string& folder = report_state().folder;
    return folder.empty() ? std::string() : folder + "shot.png";
}
