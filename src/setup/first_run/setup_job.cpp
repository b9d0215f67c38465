/*
 * Recognises the player's copy of the game, extracts it and cooks the result on a worker thread,
 * while the window's thread starts, cancels and polls the job. State and progress cross between
 * the threads as atomics, the failure texts under status_mutex. One cancel flag reaches the disc
 * reads, the extraction and the cook. The folders and the source path are plain strings, so they
 * may change only while no thread is running.
 */
#include "setup/first_run/setup_job.h"

#include <SDL3/SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "base/path_from_utf8.h"
#include "packs/cook_options.h"
#include "packs/cook_report.h"
#include "setup/extract_context.h"
#include "setup/first_run/run_extract.h"
#include "setup/game_disc.h"
#include "setup/xbe_image.h"
#include "setup/xbe_release.h"

namespace {

// Under 64 MiB left after the extraction is no room for the cook; under 256 MiB a failure is
// taken for a full drive.
constexpr std::uint64_t kSetupLowAfterExtract = 67'108'863;
// Both limits are one byte short of the round size because they are compared with <=: exactly 256
// MiB left doesn't count as full.
constexpr std::uint64_t kSetupLowForFailure = 268'435'455;

void setup_store_state(SetupJob& job, SetupState state)
{
    job.state.store(static_cast<std::int32_t>(state));
}

SetupState setup_load_state(const SetupJob& job)
{
    return static_cast<SetupState>(job.state.load());
}

// run_extract joins this file last, so one left from an earlier run would stand beside
// half-written families. A missing file or a failed removal is ignored.
void setup_remove_manifest(const SetupJob& job)
{
    std::error_code ignored;
    std::filesystem::remove(path_from_utf8(job.data_dir + "/manifest.sexp"), ignored);
}

const char* const kSetupDamagedFolderDetail =
    "Some of the game's files couldn't be read. Make a new copy of your disc and try again.";

// Only cannot_open and other_game show the message; the other cases have fixed words, and the
// caller logs the message for all of them.
SetupStatus setup_refusal_status(SourceFailure failure, const std::string& message, bool folder)
{
    switch (failure) {
    case SourceFailure::cannot_open:
        return {"That can't be opened", message};
    case SourceFailure::packed_archive:
        return {"This file is still packed", "It's a .zip, .7z or .rar archive. Unpack it first, then drag "
                                             "the .iso inside it onto this window."};
    case SourceFailure::other_game:
        return {"This isn't Gravel Storm",
                "That's another Xbox game: " + message + ". Drag a copy of your Gravel Storm disc instead."};
    case SourceFailure::other_release:
        return {
            "This copy of Gravel Storm can't be read yet",
            "It's Gravel Storm, but not the North American (USA) release, which is the only one Quarrytide "
            "reads so far."};
    case SourceFailure::damaged:
        // A folder isn't cut short while copied: it gets the folder's words.
        if (folder)
            return {"The game folder is damaged", kSetupDamagedFolderDetail};
        return {"The image is damaged",
                "Part of it is missing or can't be read; it may have been cut short while "
                "it was copied. Make a new copy of your disc and try again."};
    default:
        return {
            "This isn't Gravel Storm",
            "It isn't an Xbox disc image or a Gravel Storm game folder. Drag the disc image (.iso) you made "
            "from your disc, or the folder that holds default.xbe and Media."};
    }
}

// Whether files can be made in the data folder: a read-only drive, a folder of another user or
// a file in the way is told apart from a damaged copy. The probe is removed at once.
bool setup_data_dir_writable(const std::string& data_dir, std::string& reason)
{
    // An error here isn't final, the probe below decides. It is kept because it names the real
    // cause: when the folder couldn't be made, the open would only report a missing path.
    std::error_code made;
    std::filesystem::create_directories(path_from_utf8(data_dir), made);
    const std::string probe = data_dir + "/.setup-probe-" + std::to_string(::getpid());
    // O_EXCL refuses a name that already exists, so the unlink below removes only a file made
    // here. The process id keeps two running setups from colliding on the name.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        reason = made ? made.message() : std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

SetupStatus setup_cant_write_status(const std::string& data_dir, const std::string& reason)
{
    return {"Can't write the game's data", "Setup can't write into " + data_dir + ": " + reason +
                                               ". Make sure that folder can be written, then drag the "
                                               "disc in again."};
}

// A path that can't be examined counts as no folder.
bool setup_is_folder(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_directory(path_from_utf8(path), ignored);
}

} // namespace

// Destroying a joinable std::thread ends the program, so this waits without a limit.
// setup_job_leave is the way out when the thread may be stuck.
SetupJob::~SetupJob()
{
    setup_job_cancel(*this);
}

void setup_job_start(SetupJob& job, const std::string& path)
{
    // Assigning over a joinable thread would end the program. The join also makes sure that the
    // old run no longer touches the fields reset below.
    if (job.thread.joinable()) {
        job.thread.join();
    }
    job.source_path = path;
    job.progress.base.store(0);
    job.progress.family.store(-1);
    job.progress.expected.store(0);
    job.progress.done.store(0);
    job.progress.cancel.store(false);
    // State and ended are set before the thread exists, so a poll right after the start can't see
    // the result of the run before.
    setup_store_state(job, SetupState::opening);
    job.ended.store(false);
    job.thread = std::thread([&job] {
        setup_job_run(job);
        // Must stay the last use of job: the timed cancel takes it as the sign that a join returns
        // almost at once.
        job.ended.store(true);
    });
}

void setup_job_cancel(SetupJob& job)
{
    job.progress.cancel.exchange(true);
    if (job.thread.joinable()) {
        job.thread.join();
    }
}

bool setup_job_cancel(SetupJob& job, std::chrono::milliseconds wait)
{
    job.progress.cancel.exchange(true);
    const auto until = std::chrono::steady_clock::now() + wait;
    // std::thread has no timed join, so ended is polled every 2 ms. A job that was never started
    // isn't joinable and gives true at once. After a false the cancel stays raised and the thread
    // unjoined, so a later call can finish the work.
    while (job.thread.joinable() && !job.ended.load()) {
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (job.thread.joinable()) {
        job.thread.join();
    }
    return true;
}

bool setup_job_leave(std::unique_ptr<SetupJob>& job, std::chrono::milliseconds wait)
{
    // An empty pointer counts as ended.
    if (!job || setup_job_cancel(*job, wait)) {
        return true;
    }
    SDL_Log("setup: %s", "the reading of the copy doesn't answer; leaving without it");
    // The thread holds a reference to the job, so the job is given up undeleted. Letting the
    // unique_ptr delete it would run the destructor, which waits for the very thread that is
    // stuck.
    job->thread.detach();
    static_cast<void>(job.release());
    return false;
}

// Returns copies, so the caller can use the texts after the lock is gone.
SetupStatus setup_job_status(SetupJob& job)
{
    const std::lock_guard<std::mutex> lock(job.status_mutex);
    return {job.title, job.detail};
}

std::int32_t setup_job_progress(const SetupJob& job)
{
    switch (setup_load_state(job)) {
    case SetupState::reading:
        // Multiplying first keeps the precision: 500 gives 470, while 500 / 1000 in whole numbers
        // would give 0.
        return extract_progress(job.progress) * 940 / 1000;
    case SetupState::preparing:
        return 960;
    case SetupState::done:
        return 1000;
    default:
        return 0;
    }
}

std::string setup_progress_text(const SetupJob& job)
{
    switch (setup_load_state(job)) {
    case SetupState::opening:
        return "Opening the disc...";
    case SetupState::reading: {
        // Loaded once, so the test and the label see the same family although the worker may move
        // on between them. It is -1 until a family has begun.
        const std::int32_t family = job.progress.family.load();
        if (family < 0) {
            return "Reading the disc...";
        }
        return std::string("Reading the disc: ") + family_label(family);
    }
    case SetupState::preparing:
        return "Preparing the game's files...";
    case SetupState::done:
        return "Done.";
    default:
        return "";
    }
}

void setup_job_set_status(SetupJob& job, SetupStatus status)
{
    SDL_Log("setup: %s: %s", status.title.c_str(), status.detail.c_str());
    {
        const std::lock_guard<std::mutex> lock(job.status_mutex);
        job.title = std::move(status.title);
        job.detail = std::move(status.detail);
    }
    // Stored after the texts: a window that saw failed any earlier could show the words of the
    // previous failure.
    setup_store_state(job, SetupState::failed);
}

// Runs on the job's thread. Each way out leaves a final state, done, stopped or failed, so the
// window never waits on a run that has returned.
void setup_job_run(SetupJob& job)
{
    GameDisc disc;
    // The reads of the copy stop at the cancel, also while it is being recognised.
    disc.source.cancel = &job.progress.cancel;
    SourceFailure failure = SourceFailure::none;
    std::string message;
    const bool recognised = check_game_source(disc, job.source_path, failure, message);
    // What a release record pins, also for a copy the release check refused. The digest is
    // a pass over the whole file: the check's is taken when it made one.
    if (xbe_has_header(disc.xbe.bytes)) {
        const std::uint64_t digest =
            disc.xbe_digest ? *disc.xbe_digest : fnv1a64(disc.xbe.bytes.data(), disc.xbe.bytes.size());
        SDL_Log("setup: default.xbe title id %08X, %zu bytes, digest %016llx", xbe_title_id(disc.xbe),
                disc.xbe.bytes.size(), static_cast<unsigned long long>(digest));
    }
    if (!recognised) {
        SDL_Log("setup: %s", message.c_str());
        // A cancel that cut the reading short is no refusal of the copy.
        if (job.progress.cancel.load()) {
            setup_store_state(job, SetupState::stopped);
            return;
        }
        setup_job_set_status(job, setup_refusal_status(failure, message, setup_is_folder(job.source_path)));
        return;
    }
    SDL_Log("setup: %s, into %s", describe_game_source(disc.source).c_str(), job.data_dir.c_str());
    if (!check_free_space(job.data_dir, job.free_space)) {
        setup_job_set_status(job, out_of_space_status(job.data_dir, job.free_space));
        return;
    }

    setup_store_state(job, SetupState::reading);
    std::string reason;
    if (!setup_data_dir_writable(job.data_dir, reason)) {
        setup_job_set_status(job, setup_cant_write_status(job.data_dir, reason));
        return;
    }
    setup_remove_manifest(job);
    ExtractContext context;
    context.out_dir = job.data_dir;
    const bool extracted = run_extract(disc, context, {}, &job.progress, message, job.families);
    // Tested before the result, because a cancel makes run_extract return false too and would
    // otherwise be shown as a damaged copy.
    if (job.progress.cancel.load()) {
        setup_remove_manifest(job);
        setup_store_state(job, SetupState::stopped);
        return;
    }
    // Extraction can succeed and still leave too little for the cook: with 50 MiB left the run
    // ends here as out of space.
    if (!extracted || job.free_space(job.data_dir) <= kSetupLowAfterExtract) {
        setup_remove_manifest(job);
        // Looks for the likeliest cause in turn. A failure with 200 MiB left is put down to the
        // full drive; with 1 GiB left the folder is probed again, since it may have become
        // unwritable, and only then is the copy called damaged.
        if (job.free_space(job.data_dir) <= kSetupLowForFailure) {
            setup_job_set_status(job, out_of_space_status(job.data_dir, job.free_space));
        } else if (!extracted && !setup_data_dir_writable(job.data_dir, reason)) {
            setup_job_set_status(job, setup_cant_write_status(job.data_dir, reason));
        } else {
            setup_job_set_status(
                job, {disc.source.is_image ? "The image is damaged" : "The game folder is damaged",
                      kSetupDamagedFolderDetail});
        }
        // The extraction's reason, empty when only the room ran out.
        SDL_Log("setup: %s", message.c_str());
        return;
    }

    setup_store_state(job, SetupState::preparing);
    CookOptions options;
    options.data_folder = job.data_dir;
    options.packs_folder = job.cooked_dir;
    options.thread_count = 0;
    options.force = false;
    options.quiet = true;
    options.cancel = &job.progress.cancel;
    CookReport report;
    std::string cook_error;
    bool cooked = false;
    if (job.cook != nullptr) {
        cooked = job.cook->cook_packs(options, report, cook_error);
    } else {
        cook_error = "cook: no cook was given";
    }
    // The cancel wins even over a cook that has just finished: the manifest goes and the state is
    // stopped, not done.
    if (job.progress.cancel.load()) {
        setup_remove_manifest(job);
        setup_store_state(job, SetupState::stopped);
        return;
    }
    if (cooked) {
        SDL_Log("setup: done, %d packs cooked in %.1f s", report.packs, report.seconds);
        setup_store_state(job, SetupState::done);
        return;
    }
    // This asks about the cooked folder, which may lie on another drive than the data.
    if (job.free_space(job.cooked_dir) <= kSetupLowForFailure) {
        setup_remove_manifest(job);
        setup_job_set_status(job, out_of_space_status(job.cooked_dir, job.free_space));
        return;
    }
    // Unlike the failures above, this one leaves the manifest in place, since the extraction
    // itself was complete.
    setup_job_set_status(job, {"Setup couldn't finish", "Preparing the game's files failed: " + cook_error});
}
