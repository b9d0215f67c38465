#pragma once

#include <functional>
#include <string>

// Where the first-run job is, as the window reads it every frame.
inline constexpr int kSetupWorkIdle = 0;
inline constexpr int kSetupWorkOpening = 1;
inline constexpr int kSetupWorkReading = 2;
inline constexpr int kSetupWorkPreparing = 3;
inline constexpr int kSetupWorkDone = 4;
inline constexpr int kSetupWorkFailed = 5;
inline constexpr int kSetupWorkStopped = 6;

constexpr bool setup_work_running(int state)
{
    return state == kSetupWorkOpening || state == kSetupWorkReading || state == kSetupWorkPreparing;
}

// A failed run's texts for the user.
struct SetupWorkFailure {
    std::string title;
    std::string detail;
};

// The window's narrow view of the first-run job: it reads the job's state and texts, starts
// it on a path and cancels it, and knows nothing else of the extraction.
struct SetupWork {
    std::function<int()> state;
    std::function<int()> progress; // per mille
    std::function<std::string()> progress_text;
    std::function<SetupWorkFailure()> failure;
    std::function<void(const std::string& data_dir, const std::string& cooked_dir, const std::string& path)>
        start;
    // Raises the cancel flag and waits a moment for the job's thread to end, never longer: a
    // job held up in a read ends later, and the state says when.
    std::function<void()> cancel;
};
