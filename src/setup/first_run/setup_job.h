#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "packs/pack_cook.h"
#include "setup/extract_progress.h"
#include "setup/first_run/extract_family.h"
#include "setup/first_run/family_table.h"
#include "setup/first_run/free_space.h"
#include "setup/first_run/setup_state.h"
#include "setup/first_run/setup_status.h"

// The first-run work on a thread of its own: recognise the copy, check the room, extract into
// data_dir, cook into cooked_dir. Owned by the setup window for its whole life.
struct SetupJob {
    std::string source_path; // the dropped or chosen image or folder
    std::string data_dir;    // set by the window before each start
    std::string cooked_dir;  // set by the window before each start
    std::atomic<std::int32_t> state{static_cast<std::int32_t>(SetupState::idle)};
    ExtractProgress progress; // its cancel is the job's, the cook's included
    std::mutex status_mutex;
    std::string title;  // of the last failure, under status_mutex
    std::string detail; // of the last failure, under status_mutex
    std::thread thread;
    // False from a start until the thread's last touch of the job.
    std::atomic<bool> ended{true};

    // What the job runs on: the program's cook (AssetCook), the family table and the space
    // query, set before a start; tests put stand-ins there.
    PackCook* cook = nullptr;
    std::span<const ExtractFamily> families = family_table();
    SpaceQuery free_space = free_space_bytes;

    SetupJob() = default;
    SetupJob(const SetupJob&) = delete;
    SetupJob& operator=(const SetupJob&) = delete;
    // A job still running is cancelled and waited for.
    ~SetupJob();
};

// The window's side.
// Waits for an earlier run, resets the progress and starts the thread on path.
void setup_job_start(SetupJob& job, const std::string& path);
// Raises the cancel and waits until the job's thread has ended.
void setup_job_cancel(SetupJob& job);
// Raises the cancel and waits at most wait for the thread to end: true when it ended (it is
// joined then), false while it is still held up, in a read that doesn't return, say. The
// window never waits longer for the job.
bool setup_job_cancel(SetupJob& job, std::chrono::milliseconds wait);
// For the program's end: cancels and waits at most wait. A thread still held up then is let go
// with its job, which stays alive (job is left empty) so the thread never meets freed memory;
// the program ends without it. True when the job ended.
bool setup_job_leave(std::unique_ptr<SetupJob>& job, std::chrono::milliseconds wait);
SetupStatus setup_job_status(SetupJob& job);
// The bar in per mille: the extraction's progress * 940 / 1000 while reading, 960 while
// preparing, 1000 when done, 0 otherwise.
std::int32_t setup_job_progress(const SetupJob& job);
// The line under the bar.
std::string setup_progress_text(const SetupJob& job);

// The job's side.
void setup_job_run(SetupJob& job);
// Logs the status, stores its texts and then the failed state.
void setup_job_set_status(SetupJob& job, SetupStatus status);
