#include "setup/first_run/first_run_setup.h"
#include "setup/first_run/setup_job.h"
#include "setup/first_run/setup_job_work.h"
#include "setup/first_run/setup_screen.h"
#include "setup/first_run/setup_window.h"

int run_setup(const SetupOptions& options, PackCook& cook)
{
    SetupJob job;
    job.cook = &cook;
    // The screen goes before the job: its view points at the job.
    SetupScreen screen;
    screen.job = setup_job_work(job);
    if (!setup_start(screen, options))
        return kSetupFailed;
    while (setup_frame(screen)) {
    }
    return setup_end(screen);
}
