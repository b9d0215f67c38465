#include <chrono>
#include <memory>

#include "setup/first_run/first_run_setup.h"
#include "setup/first_run/setup_job.h"
#include "setup/first_run/setup_job_work.h"
#include "setup/first_run/setup_screen.h"
#include "setup/first_run/setup_window.h"

namespace {

// How long closing the window waits for the job to see the cancel.
constexpr std::chrono::milliseconds kSetupEndWait{600};

} // namespace

int run_setup(const SetupOptions& options, PackCook& cook)
{
    auto job = std::make_unique<SetupJob>();
    job->cook = &cook;
    // The screen goes before the job: its view points at the job.
    SetupScreen screen;
    screen.job = setup_job_work(*job);
    if (!setup_start(screen, options))
        return kSetupFailed;
    while (setup_frame(screen)) {
    }
    const int result = setup_end(screen);
    // A job held up in a system call (a read of a drive that doesn't answer) doesn't keep the
    // program from ending.
    setup_job_leave(job, kSetupEndWait);
    return result;
}
