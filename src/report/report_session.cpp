/*
 * Builds the facts that go with reports and brings the report session up. report_session_start
 * prepares the private folders and writes the session file, then fills the crash context before
 * the crash handlers are installed, and starts the sender and the watchdog last.
 * collect_session_info joins system facts gathered once with the values that change during a run,
 * read from the shared ReportState under its mutex. refresh_crash_context turns that result into
 * text for the crash handlers, so it has to run again whenever one of those values changes.
 */
#include "report/report_session.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>

#include <sys/utsname.h>
#include <unistd.h>

#include <SDL3/SDL_cpuinfo.h>
#include <SDL3/SDL_platform.h>

#include "base/path_from_utf8.h"
#include "base/stale_temporaries.h"
#include "base/whole_file_write.h"
#include "report/crash_context.h"
#include "report/crash_handlers.h"
#include "report/hang_watchdog.h"
#include "report/report_host.h"
#include "report/report_sender.h"
#include "report/report_state.h"
#include "report/scrub_user_folder.h"
#include "sexp/regular_file.h"

namespace {

constexpr std::size_t kOsMax = 200;
constexpr std::size_t kGpuMax = 300;
constexpr std::size_t kRulesMax = 200;
constexpr std::size_t kSettingMax = 64;
constexpr std::uint64_t kOsReleaseMax = 64 * 1024;

// Folders of the reports hold the user's texts: the owner's alone.
void create_private_folder(const std::string& folder)
{
    std::error_code error;
    const std::filesystem::path path = path_from_utf8(folder);
    // The error_code overloads keep a failing file system from throwing. The permissions are
    // replaced rather than added to, so group and other rights on a folder that already existed
    // are dropped too.
    std::filesystem::create_directories(path, error);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
}

// Works without an os-release file: the platform name is then the base, and the kernel's name and
// release follow in brackets if uname succeeds, giving "Name (Linux X)" for release X.
nlohmann::json system_facts()
{
    std::string bytes;
    std::string os = SDL_GetPlatform();
    if (read_regular_file("/etc/os-release", kOsReleaseMax, bytes) == RegularFileResult::ok)
        os = os_name_from_release(bytes, os);
    struct utsname names {};
    if (uname(&names) == 0)
        os += std::string(" (") + names.sysname + " " + names.release + ")";
    nlohmann::json facts = nlohmann::json::object();
    // Scrubbing comes before cutting, because a cut could leave half a folder path that the scrub
    // no longer recognises.
    facts["os"] = cut_bytes(scrub_user_folder(os), kOsMax);
    facts["platform"] = SDL_GetPlatform();
    facts["cores"] = SDL_GetNumLogicalCPUCores();
    facts["ram_mb"] = SDL_GetSystemRAM();
    return facts;
}

} // namespace

std::string cut_bytes(std::string_view text, std::size_t max_bytes)
{
    return std::string(text.substr(0, max_bytes));
}

std::string os_name_from_release(std::string_view text, std::string fallback)
{
    constexpr std::string_view key = "PRETTY_NAME=";
    std::string name = std::move(fallback);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a newline, end is npos: substr then takes the whole rest as the last line, and
        // text becomes empty, which ends the loop.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.size() < key.size() || line.substr(0, key.size()) != key)
            continue;
        // Clearing drops the fallback or an earlier match, so the last matching line wins.
        // PRETTY_NAME="A B" gives A B, and a line with nothing after the key gives an empty name.
        name.clear();
        for (char c : line.substr(key.size()))
            if (c != '"')
                name.push_back(c);
    }
    return name;
}

std::string session_file_text(long pid, const std::string& session_id, const std::string& log_path)
{
    return "quarrytide-session 1\npid " + std::to_string(pid) + "\nsession " + session_id + "\nlog " +
           log_path + "\n";
}

std::string random_report_id()
{
    struct IdSource {
        std::mutex lock;
        std::mt19937_64 generator;
        IdSource()
        {
            // The clock is mixed into the seed, so even a device that repeated its number would
            // seed differently in another second.
            std::random_device device("default");
            generator.seed(std::uint64_t(device()) ^ (std::uint64_t(std::time(nullptr)) << 20));
        }
    };
    // Never destroyed, as every static of the report system: a sender left behind at exit
    // still draws ids.
    static IdSource* source = new IdSource();
    std::uint64_t value = 0;
    {
        // The generator changes its state with every draw, so threads must take turns.
        const std::lock_guard<std::mutex> guard(source->lock);
        value = source->generator();
    }
    // Sixteen digits and the closing null; the zero padding keeps small values at full width.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Takes state.mutex itself, so a caller that already holds it would deadlock.
nlohmann::json collect_session_info()
{
    // Gathered on the first call and reused, so later refreshes neither read the os-release file
    // nor query the system again. The GPU text is added to the copy in info, not to these facts.
    static const nlohmann::json* facts = new nlohmann::json(system_facts());
    ReportState& state = report_state();
    const ReportHost& host = report_host();
    nlohmann::json info = nlohmann::json::object();
    info["session"] = state.session_id;
    info["build"] = {{"version", host.version},
                     {"commit", host.commit},
                     {"date", host.date},
                     {"release", host.release},
                     {"label", host.label}};
    info["system"] = *facts;
    // Starts as an object so that an empty settings list is written as {} and not as null. If a
    // key occurs twice, the later value stays.
    nlohmann::json settings = nlohmann::json::object();
    {
        const std::lock_guard<std::mutex> guard(state.mutex);
        info["system"]["gpu"] = cut_bytes(state.gpu_text, kGpuMax);
        info["game"] = {{"state", state.game_state},
                        {"fighting", state.fighting},
                        {"rules", cut_bytes(state.rules, kRulesMax)}};
        for (const auto& [key, value] : state.settings)
            settings[key] = cut_bytes(value, kSettingMax);
    }
    info["settings"] = std::move(settings);
    return info;
}

void refresh_crash_context()
{
    const nlohmann::json info = collect_session_info();
    // cut_bytes may split a UTF-8 sequence, and the default error handling would throw on it;
    // replace writes a substitute character instead. The indent of -1 keeps the text on one line.
    set_crash_context(info.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void report_session_start()
{
    ReportState& state = report_state();
    // A repeated call, as when consent is given again, must not install or start anything twice.
    if (state.session_started || state.folder.empty() || state.endpoint.empty())
        return;
    state.session_started = true;
    // The parent comes first so that it is already private when the outbox is made inside it.
    create_private_folder(state.folder);
    create_private_folder(state.folder + "outbox");
    // A write killed part way leaves its temporary behind.
    remove_stale_temporaries(state.folder);
    // The session id is part of the session file's name and of both crash file names, which ties
    // them to one run.
    state.session_file = state.folder + "running-" + state.session_id + ".txt";
    std::string error;
    write_file_whole(
        state.session_file,
        session_file_text(static_cast<long>(getpid()), state.session_id, report_host().run_log_path), error);
    // Must precede the handlers, so that a crash right after their installation already finds the
    // session facts.
    refresh_crash_context();
    install_crash_handlers(state.folder + "crash-" + state.session_id + ".txt",
                           state.folder + "crash-" + state.session_id + ".fight");
    start_report_sender();
    if (!state.quiet)
        start_hang_watchdog();
}
