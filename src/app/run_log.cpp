#include "app/run_log.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <SDL3/SDL_filesystem.h>
#include <SDL3/SDL_stdinc.h>
#include <SDL3/SDL_timer.h>
#include <SDL3/SDL_version.h>

#include "app/pref_folder.h"
#include "app/user_folder.h"

namespace {

constexpr std::size_t kStdoutBufferSize = 65536;

RunLog& the_run_log()
{
    static RunLog log;
    return log;
}

struct LevelWord {
    const char* word;
    const char* separator;
};

LevelWord level_word(SDL_LogPriority priority)
{
    switch (priority) {
    case SDL_LOG_PRIORITY_VERBOSE:
        return {"verbose", ": "};
    case SDL_LOG_PRIORITY_DEBUG:
        return {"debug", ": "};
    case SDL_LOG_PRIORITY_INFO:
        return {"", ""};
    case SDL_LOG_PRIORITY_WARN:
        return {"warn", ": "};
    case SDL_LOG_PRIORITY_ERROR:
        return {"error", ": "};
    case SDL_LOG_PRIORITY_CRITICAL:
        return {"critical", ": "};
    default:
        return {"info", ": "};
    }
}

void log_message(const std::string& message)
{
    if (!message.empty())
        SDL_Log("%s", message.c_str());
}

} // namespace

std::string format_run_log_line(double seconds, SDL_LogPriority priority, const char* message)
{
    LevelWord level = level_word(priority);
    char* line = nullptr;
    if (SDL_asprintf(&line, "%9.3f %s%s%s\n", seconds, level.word, level.separator, message) < 0)
        return {};
    std::string text = line;
    SDL_free(line);
    return text;
}

std::string run_log_file_name(const SDL_DateTime& when)
{
    char name[64];
    SDL_snprintf(name, sizeof name, "run-%04d%02d%02d-%02d%02d%02d.log", when.year, when.month, when.day,
                 when.hour, when.minute, when.second);
    return name;
}

std::string run_log_header(const SDL_DateTime& when, int argc, const char* const* argv)
{
    std::string arguments;
    for (int i = 0; i < argc; ++i) {
        if (i > 0)
            arguments += ' ';
        arguments += argv[i];
    }
    int version = SDL_GetVersion();
    char* line = nullptr;
    if (SDL_asprintf(&line, "run: %04d-%02d-%02d %02d:%02d:%02d, SDL %d.%d.%d (%s), %s", when.year,
                     when.month, when.day, when.hour, when.minute, when.second, version / 1000000,
                     (version / 1000) % 1000, version % 1000, SDL_GetRevision(), arguments.c_str()) < 0)
        return {};
    std::string text = line;
    SDL_free(line);
    return text;
}

void rotate_run_logs(const std::string& folder, int keep_count)
{
    int count = 0;
    char** found = SDL_GlobDirectory(folder.c_str(), "run-*.log", 0, &count);
    if (found == nullptr)
        return;
    std::vector<std::string> names(found, found + count);
    SDL_free(found);
    std::sort(names.begin(), names.end());
    if (count < keep_count)
        return;
    std::size_t doomed = static_cast<std::size_t>(count - keep_count + 1);
    for (std::size_t i = 0; i < doomed && i < names.size(); ++i)
        SDL_RemovePath((folder + names[i]).c_str());
}

void run_log_open(int argc, const char* const* argv, int keep_count)
{
    RunLog& log = the_run_log();
    if (log.started)
        return;
    log.started = true;

    static char stdout_buffer[kStdoutBufferSize];
    std::setvbuf(stdout, stdout_buffer, _IOLBF, sizeof stdout_buffer);

    log.open_ns = SDL_GetTicksNS();
    SDL_GetLogOutputFunction(&log.previous_output, &log.previous_userdata);
    SDL_SetLogOutputFunction(run_log_callback, &log);
    log.hooked = true;

    std::string message = migrate_user_folder();

    const char* switch_text = std::getenv("GRAVELSTORM_RUN_LOG");
    if (switch_text != nullptr && switch_text[0] == '0') {
        log_message(message);
        return;
    }
    std::string pref = pref_folder();
    if (pref.empty()) {
        log_message(message);
        return;
    }
    std::string folder = pref + "logs" + "/";
    if (!SDL_CreateDirectory(folder.c_str())) {
        log_message(message);
        return;
    }
    rotate_run_logs(folder, keep_count);

    SDL_Time now = 0;
    SDL_DateTime when{};
    SDL_GetCurrentTime(&now);
    SDL_TimeToDateTime(now, &when, true);
    std::string path = folder + run_log_file_name(when);
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        log.file = std::fopen(path.c_str(), "a");
        if (log.file != nullptr)
            log.path = path;
    }
    if (log.path.empty()) {
        log_message(message);
        return;
    }
    SDL_Log("%s", run_log_header(when, argc, argv).c_str());
    SDL_Log("run: this log is %s", log.path.c_str());
    log_message(message);
}

void SDLCALL run_log_callback(void* userdata, int category, SDL_LogPriority priority, const char* message)
{
    RunLog& log = *static_cast<RunLog*>(userdata);
    if (log.previous_output != nullptr) {
        flockfile(stdout);
        log.previous_output(log.previous_userdata, category, priority, message);
        funlockfile(stdout);
    }
    std::lock_guard<std::mutex> lock(log.mutex);
    if (log.file == nullptr)
        return;
    double seconds = static_cast<double>(SDL_GetTicksNS() - log.open_ns) * 1e-9;
    std::string line = format_run_log_line(seconds, priority, message);
    std::fwrite(line.data(), 1, line.size(), log.file);
    std::fflush(log.file);
}

void run_log_close()
{
    RunLog& log = the_run_log();
    bool has_file = false;
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        has_file = log.file != nullptr;
    }
    if (has_file)
        SDL_Log("run: the end");
    if (log.hooked) {
        SDL_SetLogOutputFunction(log.previous_output, log.previous_userdata);
        log.hooked = false;
    }
    std::lock_guard<std::mutex> lock(log.mutex);
    if (log.file != nullptr) {
        std::fclose(log.file);
        log.file = nullptr;
    }
}

const std::string& run_log_path()
{
    return the_run_log().path;
}
