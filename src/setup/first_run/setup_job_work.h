#pragma once

#include "setup/first_run/setup_job.h"
#include "setup/first_run/setup_work.h"

// The window's view of a setup job; the job must outlive it.
SetupWork setup_job_work(SetupJob& job);
