#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include <SDL3/SDL_log.h>
#include <SDL3/SDL_time.h>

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
};

// Installs the log hook, moves an older user folder, opens the dated log in the user
// folder's "logs" (keeping the newest keep_count logs) and writes its header.
void run_log_open(int argc, const char* const* argv, int keep_count);
void SDLCALL run_log_callback(void* userdata, int category, SDL_LogPriority priority, const char* message);
// Writes "run: the end", gives SDL its output back and closes the file.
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
