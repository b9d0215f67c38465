#include "setup/first_run/setup_job_work.h"

SetupWork setup_job_work(SetupJob& job)
{
    SetupWork work;
    work.state = [&job] { return int(job.state.load()); };
    work.progress = [&job] { return int(setup_job_progress(job)); };
    work.progress_text = [&job] { return setup_progress_text(job); };
    work.failure = [&job] {
        SetupStatus status = setup_job_status(job);
        return SetupWorkFailure{std::move(status.title), std::move(status.detail)};
    };
    // The folders are written only while no run is at work: the window starts a run only then.
    work.start = [&job](const std::string& data_dir, const std::string& cooked_dir, const std::string& path) {
        job.data_dir = data_dir;
        job.cooked_dir = cooked_dir;
        setup_job_start(job, path);
    };
    // A short wait, so a cancel usually shows its end at once; a job held up in a read ends
    // later and the window keeps drawing meanwhile.
    work.cancel = [&job] { setup_job_cancel(job, std::chrono::milliseconds(100)); };
    return work;
}
