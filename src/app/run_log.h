#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL3/SDL_log.h>
#include <SDL3/SDL_time.h>

// Holds back repeated messages: each kind of message (one format whatever its values) is
// written the first kFoldPasses times and then only counted, so that a message said once a
// frame or once a table row doesn't bury the rest of the log.
class LogFold {
public:
    static constexpr std::uint64_t kFoldPasses = 3;
    // Kinds beyond this many are written without counting: the table stays bounded whatever
    // a run says.
    static constexpr std::size_t kMaxKinds = 4096;

    struct Count {
        SDL_LogPriority priority = SDL_LOG_PRIORITY_INFO;
        int category = 0;
        std::string line; // the kind's first message and "(N more like this)"
    };

    // True when the message is to be written.
    bool pass(int category, SDL_LogPriority priority, const char* message);
    // The count lines of the kinds held back since the last take, in the order the kinds
    // were first seen; every kind starts afresh.
    std::vector<Count> take_counts();

private:
    struct Kind {
        SDL_LogPriority priority = SDL_LOG_PRIORITY_INFO;
        int category = 0;
        std::string first;
        std::uint64_t seen = 0;
    };
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<Kind> kinds_;
};

// The kind of a message: its text with every number (any word holding a digit), every
// quoted text and every path masked.
std::string run_log_message_kind(std::string_view message);

// The per-run log file that mirrors every SDL log message. One lives for the whole
// process; run_log_callback takes the record through SDL's user data.
struct RunLog {
    std::FILE* file = nullptr;
    std::string path; // empty when there is no file log
    std::mutex mutex; // guards file and its writes
    SDL_LogOutputFunction previous_output = nullptr;
    void* previous_userdata = nullptr;
    std::uint64_t open_ns = 0; // SDL ticks when the hook went in; lines carry seconds since
    bool started = false;      // run_log_open ran (it runs once per process)
    bool hooked = false;       // our output function is installed
    LogFold fold;              // guarded by mutex
};

// Installs the log hook, moves an older user folder, opens the dated log in the user
// folder's "logs" (keeping the newest keep_count logs) and writes its header.
void run_log_open(int argc, const char* const* argv, int keep_count);
void SDLCALL run_log_callback(void* userdata, int category, SDL_LogPriority priority, const char* message);
// Writes the "(N more like this)" line of each message kind held back since the last call,
// to standard error and the file as every line, and starts every kind afresh.
void run_log_write_counts(RunLog& log);
// The same for the process log: at the end of the setup and of the run.
void run_log_end_counts();
// Writes the counts and "run: the end", gives SDL its output back and closes the file.
void run_log_close();
const std::string& run_log_path();

// One log file line: seconds since open, the level word (none for info), the message.
std::string format_run_log_line(double seconds, SDL_LogPriority priority, const char* message);
// "run-YYYYMMDD-HHMMSS.log" of a local start time.
std::string run_log_file_name(const SDL_DateTime& when);
// The first header line: start time, SDL's version and revision, the arguments.
std::string run_log_header(const SDL_DateTime& when, int argc, const char* const* argv);
// Deletes the oldest "run-*.log" files of folder (which ends in a separator) so that a
// new one brings the count to at most keep_count.
void rotate_run_logs(const std::string& folder, int keep_count);
