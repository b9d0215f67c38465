/*
 * Runs the setup job on made-up game copies with a stubbed cook, then checks its end state, status
 * texts, log lines and the files it leaves on disk. The copies are built once per process, while
 * each JobRun gives one job fresh folders, plenty of room and a family table whose rows can be
 * swapped. Tests steer the job's thread through the hooks it calls (the free space question, a
 * family's run, the cook), which fail or hold it until a cancel comes. Hooks, folders and
 * environment variables are set before the job starts, because its thread uses them while it runs.
 * The last tests check the free space helpers without a job.
 */
#include "setup/first_run/setup_job.h"

#include <SDL3/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "made_up_copy_families.h"
#include "setup/first_run/first_run_setup.h"
#include "setup/first_run/setup_job_work.h"
#include "setup/xbe_release.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// 100 GB, far above the 3.6 GB the job needs by default, so room plays no part in a test that
// doesn't replace free_space.
constexpr std::uint64_t kPlenty = 100'000'000'000ull;

// The job's own log lines ("setup: ..."), through SDL's output hook; the families' lines
// pass through it too and are left out.
struct JobLog {
    // Lines arrive on the job's thread while the test may be reading them.
    std::mutex mutex;
    std::vector<std::string> lines;

    JobLog()
    {
        // SDL has one output hook for the whole process and it keeps this object's address, so
        // only one JobLog can listen at a time and it must stay where it is.
        SDL_SetLogOutputFunction(
            [](void* self, int, SDL_LogPriority, const char* message) {
                JobLog& log = *static_cast<JobLog*>(self);
                if (std::string_view(message).rfind("setup: ", 0) != 0)
                    return;
                const std::lock_guard<std::mutex> lock(log.mutex);
                log.lines.emplace_back(message);
            },
            this);
    }
    // Puts SDL's own output back, so that no later message reaches an object that is gone.
    ~JobLog() { SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr); }

    // Hands out a copy made under the lock and leaves the list as it is. Lines pile up over
    // several runs of one job, so a test that wants only the latest run's lines notes the size
    // beforehand.
    std::vector<std::string> taken()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
};

// Waits (a bounded time) until ready says so.
template <typename Ready>
bool job_wait_for(Ready ready)
{
    // 4000 tries 5 ms apart make at least 20 seconds. After that the answer is false, so a job
    // that hangs fails its test and doesn't block the whole run.
    for (int i = 0; i < 4000; ++i) {
        if (ready()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A cook that succeeds, fails or waits for the cancel, and keeps what it was asked.
class StubCook : public PackCook {
public:
    enum class Mode { succeed, fail, wait };
    Mode mode = Mode::succeed;
    // Set on the job's thread and polled by the test, hence atomic. The plain fields seen and
    // calls are read only after the job has ended.
    std::atomic<bool> waiting{false};
    CookOptions seen;
    int calls = 0;

    bool cook_packs(const CookOptions& options, CookReport& report, std::string& error) override
    {
        seen = options;
        ++calls;
        // The job has to hand over an untouched report, since the cook's figures go straight into
        // its last log line.
        EXPECT_EQ(report.packs, 0);
        EXPECT_EQ(report.seconds, 0.0);
        if (mode == Mode::wait) {
            waiting = true;
            // Holds the job in its preparing state until the cancel flag it was given is set, then
            // reports the stop as a failure with an error text. The job is still expected to end
            // as stopped, not failed.
            job_wait_for([&] { return options.cancel->load(); });
            error = "cook: stopped";
            return false;
        }
        if (mode == Mode::fail) {
            error = "cook: the packs folder is a file";
            return false;
        }
        report.packs = 3;
        report.seconds = 1.25;
        return true;
    }
    bool cook_named_packs(const CookOptions&, const CookPlan&, const std::vector<std::string>&, CookReport&,
                          std::string&) override
    {
        return false;
    }
};

// A family that waits for the cancel, then stops as a family does.
std::atomic<bool> g_job_family_waiting{false};
// Returns true although it was cut short and wrote nothing. The job therefore has to look at the
// cancel flag itself and can't take the return value as a sign that the family is finished.
bool job_family_wait(GameDisc&, ExtractContext& context, FamilyManifest&)
{
    g_job_family_waiting = true;
    job_wait_for([&] { return context.progress->cancel.load(); });
    return true;
}

// Fails with no cancel set, which the job has to treat as a copy it couldn't read.
bool job_family_fail(GameDisc&, ExtractContext&, FamilyManifest&)
{
    return false;
}

// The made-up copies, built once: the game's layout with a release key of their own, and one
// with a changed byte (another release of the same title).
struct JobCopies {
    // Declared first and so destroyed last: the paths below all lie inside this folder.
    qt_test::TempDir dir;
    std::string folder;
    std::string image;
    std::string other_release;
    std::string key;
    std::string pin;       // the job's line for built.xbe
    std::string other_pin; // and for other.xbe

    JobCopies()
    {
        disc_test::disc_build("game-xbe", dir / "built.xbe", "{}");
        // One changed byte at offset 4000 gives the file another digest while the title id stays
        // 41420012, which is what makes it another release of the same title.
        disc_test::disc_build("game-xbe", dir / "other.xbe",
                              R"({"xbe": {"file_bytes": [{"offset": 4000, "hex": "ff"}]}})");
        const std::vector<std::uint8_t> bytes = disc_test::file_bytes(dir / "built.xbe");
        char text[32];
        // The key is the title id and the 64-bit FNV-1a digest of the whole default.xbe as 16 hex
        // digits. JobRun puts it in the environment, so the job accepts built.xbe as the release
        // it knows.
        std::snprintf(text, sizeof text, "41420012:%016llx",
                      static_cast<unsigned long long>(fnv1a64(bytes.data(), bytes.size())));
        key = text;
        pin = pin_line(bytes);
        other_pin = pin_line(disc_test::file_bytes(dir / "other.xbe"));
        folder = make(dir / "built.xbe", dir / "copy", false);
        image = make(dir / "built.xbe", dir / "copy.iso", true);
        other_release = make(dir / "other.xbe", dir / "other", false);
    }

    static std::string pin_line(const std::vector<std::uint8_t>& bytes)
    {
        char text[128];
        std::snprintf(text, sizeof text, "setup: default.xbe title id 41420012, %zu bytes, digest %016llx",
                      bytes.size(), static_cast<unsigned long long>(fnv1a64(bytes.data(), bytes.size())));
        return text;
    }

    // Builds one copy around the given xbe, as a disc image or as a plain folder with the same
    // entries, and returns its path. Tests can so run both kinds of source and expect the same
    // data.
    std::string make(const fs::path& xbe, const fs::path& out, bool as_image)
    {
        std::string entries = R"({"path": "default.xbe", "source": ")" + xbe.string() + "\"}";
        // Sixteen small containers, c00.bin to c15.bin.
        for (int k = 0; k < 16; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "Media/binlink/c%02d.bin", k);
            entries += std::string(R"(, {"path": ")") + name + R"(", "text": "container"})";
        }
        // One system picture (a 1 x 1 TGA): the systemdata family fails without any.
        entries +=
            R"(, {"path": "Media/systemdata/title.tga", "hex": "000002000000000000000000010001001800302010"})";
        disc_test::disc_build(as_image ? "image" : "folder", out, R"({"entries": [)" + entries + "]}");
        return out.string();
    }
};

// Built at the first call and kept until the process ends, so all tests share the same copies and
// must not change them.
JobCopies& job_copies()
{
    static JobCopies copies;
    return copies;
}

// One job on a fresh data and cooked folder, the copies' key set for its run.
struct JobRun {
    qt_test::TempDir dir;
    SetupJob job;
    StubCook cook;
    JobLog log;
    std::vector<ExtractFamily> table;

    JobRun()
    {
        job_copies();
        setenv("GRAVELSTORM_DEV_RELEASE", job_copies().key.c_str(), 1);
        // Removes a need left by the surrounding environment, so the default of 3.6 GB holds
        // unless a test sets its own after this constructor.
        unsetenv("GRAVELSTORM_DEV_SETUP_NEED_GB");
        job.data_dir = (dir / "home/data").string();
        job.cooked_dir = (dir / "home/cooked").string();
        job.cook = &cook;
        job.free_space = [](const std::string&) { return kPlenty; };
        // The flag is shared by all tests, and one left true would let a wait for the family end
        // too early.
        g_job_family_waiting = false;
        table = first_run_test::made_up_copy_families();
        job.families = table;
    }
    // The job must end before any member goes: its thread uses the cook, the table and the log,
    // all of which are destroyed before the job itself. The variables are cleared only after that.
    ~JobRun()
    {
        setup_job_cancel(job);
        unsetenv("GRAVELSTORM_DEV_RELEASE");
        unsetenv("GRAVELSTORM_DEV_SETUP_NEED_GB");
    }

    // The constant table with one row's run replaced.
    void replace_family(const std::string& name, ExtractRun run)
    {
        // Starts again from the unchanged table, so only the last replacement counts. A name that
        // matches no row changes nothing. Call it before the job starts.
        table = first_run_test::made_up_copy_families();
        for (ExtractFamily& family : table) {
            if (family.name == name) {
                family.run = run;
            }
        }
        job.families = table;
    }

    // Starts the job, waits for one of the three end states and joins the thread. After the join
    // the test can read the cook's and the job's plain fields without a lock, and the same job can
    // be started again.
    SetupState finish(const std::string& source)
    {
        setup_job_start(job, source);
        EXPECT_TRUE(job_wait_for([&] {
            const auto s = static_cast<SetupState>(job.state.load());
            return s == SetupState::done || s == SetupState::failed || s == SetupState::stopped;
        }));
        job.thread.join();
        return static_cast<SetupState>(job.state.load());
    }

    // Looks only in the default data folder. Tests that point data_dir elsewhere check their own
    // path.
    bool manifest() const { return fs::exists(dir / "home/data/manifest.sexp"); }
};

// The text expected from the job, in units of 10^9 bytes with one decimal. The buffer is larger
// than the 511 bytes the job keeps, so the last test can compare against an uncut text.
std::string job_space_detail(double need, const std::string& folder, double free)
{
    char text[1024];
    std::snprintf(
        text, sizeof text,
        "Setup needs about %.1f GB free on the drive that holds %s, and there is only %.1f GB. Free some "
        "space, then drag the disc in again.",
        need, folder.c_str(), free);
    return text;
}

const char* const kDamagedDetail =
    "Some of the game's files couldn't be read. Make a new copy of your disc and try again.";

} // namespace

TEST(SetupJob, AFreshJobIsIdle)
{
    SetupJob job;
    EXPECT_EQ(job.state, static_cast<int>(SetupState::idle));
    EXPECT_EQ(job.progress.family, -1);
    EXPECT_FALSE(job.thread.joinable());
    EXPECT_EQ(setup_job_progress(job), 0);
    EXPECT_EQ(setup_progress_text(job), "");
    // A cancel without a thread returns at once.
    setup_job_cancel(job);
    // The flag is set even though there was no thread to stop.
    EXPECT_TRUE(job.progress.cancel);
}

TEST(SetupJob, BarAndLineByState)
{
    struct Case {
        SetupState state;
        int family, base;
        int bar;
        const char* text;
    };
    // While reading, the bar is base * 940 / 1000 rounded down: 836 gives 785 and 1000 gives 940.
    // Preparing stays at 960 and done is 1000, while failed and stopped fall back to 0 whatever
    // the base was. Family -1 gives the line without a name, and 17, past the named families,
    // gives an empty name.
    const Case cases[] = {
        {SetupState::idle, -1, 0, 0, ""},
        {SetupState::opening, -1, 0, 0, "Opening the disc..."},
        {SetupState::reading, -1, 0, 0, "Reading the disc..."},
        {SetupState::reading, 10, 836, 785, "Reading the disc: Sound and music"},
        {SetupState::reading, 16, 1000, 940, "Reading the disc: Scenes"},
        {SetupState::reading, 17, 500, 470, "Reading the disc: "},
        {SetupState::preparing, 16, 1000, 960, "Preparing the game's files..."},
        {SetupState::done, 16, 1000, 1000, "Done."},
        {SetupState::failed, 3, 1000, 0, ""},
        {SetupState::stopped, 3, 1000, 0, ""},
    };
    for (const Case& c : cases) {
        SetupJob job;
        job.state = static_cast<int>(c.state);
        job.progress.family = c.family;
        job.progress.base = c.base;
        EXPECT_EQ(setup_job_progress(job), c.bar) << c.text;
        EXPECT_EQ(setup_progress_text(job), c.text);
    }
}

TEST(SetupJob, ACopyRefusedOrOfAnotherReleaseTouchesNothing)
{
    JobRun run;
    // Stands for the data of an earlier setup, which a refused copy must leave alone.
    qt_test::write_file(run.dir / "old/manifest.sexp", "(old)");
    run.job.data_dir = (run.dir / "old").string();
    EXPECT_EQ(run.finish(job_copies().other_release), SetupState::failed);
    // Kept before the second run, whose failure replaces the job's texts. The log check at the end
    // still needs the first ones.
    const SetupStatus status = setup_job_status(run.job);
    EXPECT_EQ(status.title, "This copy of Gravel Storm can't be read yet");
    EXPECT_EQ(status.detail,
              "It's Gravel Storm, but not the North American (USA) release, which is the only one "
              "Quarrytide reads so far.");
    EXPECT_EQ(qt_test::read_file(run.dir / "old/manifest.sexp"), "(old)");
    EXPECT_EQ(run.cook.calls, 0);

    run.job.data_dir = (run.dir / "new").string();
    // A path that doesn't exist fails too, and before the job makes its data folder.
    EXPECT_EQ(run.finish((run.dir / "nothing here").string()), SetupState::failed);
    EXPECT_FALSE(fs::exists(run.dir / "new"));
    const std::vector<std::string> lines = run.log.taken();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], job_copies().other_pin);
    EXPECT_EQ(lines[1].rfind("setup: this is Gravel Storm, but a release", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "setup: " + status.title + ": " + status.detail);
}

TEST(SetupJob, TheFirstLineLogsWhatPinsTheRelease)
{
    JobRun run;
    qt_test::write_file(run.dir / "random.bin", std::string(8192, 'r'));
    // A copy whose default.xbe isn't an XBE at all.
    disc_test::disc_build(
        "folder", run.dir / "not-xbe",
        R"({"entries": [{"path": "default.xbe", "text": "XBEX, not an executable"}, {"path": "Media/a.bin", "text": "a"}]})");
    struct Case {
        std::string source;
        std::string first; // empty: no such line at all
    };
    const Case cases[] = {
        {job_copies().folder, job_copies().pin},
        {job_copies().image, job_copies().pin},
        // Refused by the release check, yet logged so the release can be pinned.
        {job_copies().other_release, job_copies().other_pin},
        {(run.dir / "not-xbe").string(), ""},
        {(run.dir / "random.bin").string(), ""},
        {(run.dir / "nothing here").string(), ""},
    };
    for (const Case& c : cases) {
        // All cases share one log, so each looks only at the lines added after this point.
        const std::size_t before = run.log.taken().size();
        run.finish(c.source);
        const std::vector<std::string> lines = run.log.taken();
        // An assertion, because lines[before] is read further down.
        ASSERT_GT(lines.size(), before) << c.source;
        int pins = 0;
        for (std::size_t i = before; i < lines.size(); ++i)
            pins += lines[i].rfind("setup: default.xbe title id ", 0) == 0 ? 1 : 0;
        // These sources never yield a readable default.xbe, so there is no digest to log. For the
        // others the line must come exactly once and be the first of the run.
        if (c.first.empty()) {
            EXPECT_EQ(pins, 0) << c.source << ": " << lines[before];
        } else {
            EXPECT_EQ(pins, 1) << c.source;
            EXPECT_EQ(lines[before], c.first) << c.source;
        }
    }
}

TEST(SetupJob, TheRefusalTextsByKind)
{
    JobRun run;
    // The four bytes that open a zip entry, followed by zeros. The length is given because a
    // string made from a plain pointer would stop at the first zero byte.
    qt_test::write_file(run.dir / "archive.zip", std::string("PK\x03\x04", 4) + std::string(4096, '\0'));
    qt_test::write_file(run.dir / "random.bin", std::string(8192, 'r'));
    struct Case {
        fs::path path;
        const char* title;
    };
    const Case cases[] = {
        {run.dir / "archive.zip", "This file is still packed"},
        {run.dir / "random.bin", "This isn't Gravel Storm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run.finish(c.path.string()), SetupState::failed) << c.path;
        EXPECT_EQ(setup_job_status(run.job).title, c.title) << c.path;
    }
}

TEST(SetupJob, TheNeedComesFromTheEnvironment)
{
    struct Case {
        const char* need; // null: unset
        std::uint64_t free;
        SetupState state;
    };
    // A need of 1000 GB is more than the 100 GB on offer. "abc" holds no number and acts like "0",
    // since the default need would refuse 100 MiB. With the variable unset the limit itself is
    // enough: 3,600,000,000 bytes pass and one byte less fails.
    const Case cases[] = {
        {"1000", kPlenty, SetupState::failed},
        // 100 MiB: past the need, and over the floor kept after the extraction.
        {"0", 100ull << 20, SetupState::done},
        {"abc", 100ull << 20, SetupState::done},
        {nullptr, 3'600'000'000ull, SetupState::done},
        {nullptr, 3'599'999'999ull, SetupState::failed},
    };
    for (const Case& c : cases) {
        // A new run for each case. Its constructor clears the variable, so the setenv has to come
        // after it.
        JobRun run;
        if (c.need != nullptr) {
            setenv("GRAVELSTORM_DEV_SETUP_NEED_GB", c.need, 1);
        }
        const std::uint64_t free = c.free;
        run.job.free_space = [free](const std::string&) { return free; };
        EXPECT_EQ(run.finish(job_copies().folder), c.state) << (c.need ? c.need : "unset") << " " << c.free;
        if (c.state == SetupState::failed) {
            const SetupStatus status = setup_job_status(run.job);
            EXPECT_EQ(status.title, "Out of space");
            EXPECT_EQ(status.detail, job_space_detail(c.need ? 1000.0 : 3.6, run.job.data_dir, free / 1e9));
            // Nothing is made before the room is known.
            EXPECT_FALSE(fs::exists(run.dir / "home"));
        }
    }
}

TEST(SetupJob, ADriveThatCantBeAskedHasRoom)
{
    JobRun run;
    // A need of 10^9 GB is 10^18 bytes, more than any real drive here would offer but still below
    // the largest 64-bit value of about 1.8 * 10^19. That value is how free_space says it can't
    // tell, and the job goes on.
    setenv("GRAVELSTORM_DEV_SETUP_NEED_GB", "1000000000", 1);
    run.job.free_space = [](const std::string&) { return std::numeric_limits<std::uint64_t>::max(); };
    EXPECT_EQ(run.finish(job_copies().folder), SetupState::done);
}

TEST(SetupJob, FiftyMegabytesLeftAfterTheExtractionIsOutOfSpace)
{
    JobRun run;
    std::atomic<int> asked{0};
    // The first question, before the extraction, gets 100 GB and each later one 50 MiB. The
    // extraction itself succeeds, so only the check after it can fail the job. 100 MiB at that
    // point is enough, as the test of the need shows.
    run.job.free_space = [&asked](const std::string&) -> std::uint64_t {
        return asked.fetch_add(1) == 0 ? kPlenty : 50ull << 20;
    };
    EXPECT_EQ(run.finish(job_copies().folder), SetupState::failed);
    const SetupStatus status = setup_job_status(run.job);
    EXPECT_EQ(status.title, "Out of space");
    EXPECT_EQ(status.detail, job_space_detail(3.6, run.job.data_dir, (50ull << 20) / 1e9));
    EXPECT_FALSE(run.manifest());
    // The finished families keep their own manifests. Only the one for the whole data folder is
    // held back, and without it the data doesn't count as complete.
    EXPECT_TRUE(fs::exists(run.dir / "home/data/manifest/textures.sexp"));
    EXPECT_EQ(run.cook.calls, 0);
    const std::vector<std::string> lines = run.log.taken();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], job_copies().pin);
    // The last line carries the extraction's own error, which is empty because no family failed.
    EXPECT_EQ(lines[3], "setup: ");
}

TEST(SetupJob, AFailedExtractionWithRoomIsADamagedCopy)
{
    const bool images[] = {false, true};
    for (const bool image : images) {
        JobRun run;
        run.replace_family("audio", job_family_fail);
        EXPECT_EQ(run.finish(image ? job_copies().image : job_copies().folder), SetupState::failed);
        const SetupStatus status = setup_job_status(run.job);
        EXPECT_EQ(status.title, image ? "The image is damaged" : "The game folder is damaged");
        EXPECT_EQ(status.detail, kDamagedDetail);
        EXPECT_FALSE(run.manifest());
        // The effects family had finished before audio failed, so its manifest stays.
        EXPECT_TRUE(fs::exists(run.dir / "home/data/manifest/effects.sexp"));
        const std::vector<std::string> lines = run.log.taken();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], job_copies().pin);
        const std::string described = image ? "setup: XISO image " : "setup: folder ";
        EXPECT_EQ(lines[1].rfind(described, 0), 0u) << lines[1];
        EXPECT_NE(lines[1].find(", into " + run.job.data_dir), std::string::npos) << lines[1];
        EXPECT_EQ(lines[2], "setup: " + status.title + ": " + kDamagedDetail);
        // The status shown to the player leaves out which family failed, so the log is where that
        // can be found.
        EXPECT_EQ(lines[3], "setup: the audio family failed");
    }
}

TEST(SetupJob, ACancelWhileOpeningEndsStoppedAfterTheFolderIsMade)
{
    JobRun run;
    std::atomic<bool> asked{false};
    SetupJob& job = run.job;
    // Holds the job at its question about free space, while it is still opening the disc, until
    // the cancel comes. It then reports plenty of room, so the stop can't be put down to a full
    // drive.
    job.free_space = [&asked, &job](const std::string&) {
        asked = true;
        job_wait_for([&] { return job.progress.cancel.load(); });
        return kPlenty;
    };
    setup_job_start(job, job_copies().folder);
    ASSERT_TRUE(job_wait_for([&] { return asked.load(); }));
    EXPECT_EQ(setup_progress_text(job), "Opening the disc...");
    setup_job_cancel(job);
    EXPECT_FALSE(job.thread.joinable());
    EXPECT_EQ(job.state, static_cast<int>(SetupState::stopped));
    // The data folder is made once the room is known, and the cancel is noticed after that but
    // before any family runs. So the folder exists without the manifest folder inside it.
    EXPECT_TRUE(fs::is_directory(run.dir / "home/data"));
    EXPECT_FALSE(fs::exists(run.dir / "home/data/manifest"));
    EXPECT_FALSE(run.manifest());
    EXPECT_EQ(setup_job_status(job).title, "");
}

TEST(SetupJob, ACancelWhileReadingKeepsTheFinishedFamilies)
{
    JobRun run;
    run.replace_family("audio", job_family_wait);
    qt_test::write_file(run.dir / "home/data/manifest.sexp", "(from an earlier run)");
    setup_job_start(run.job, job_copies().folder);
    ASSERT_TRUE(job_wait_for([] { return g_job_family_waiting.load(); }));
    EXPECT_EQ(setup_progress_text(run.job), "Reading the disc: Sound and music");
    // 785 after rounding down: the families before audio make up 836 of 1000, and reading fills
    // the bar up to 940.
    EXPECT_EQ(setup_job_progress(run.job), 836 * 940 / 1000);
    // The manifest of an earlier run went before the extraction.
    EXPECT_FALSE(run.manifest());
    setup_job_cancel(run.job);
    EXPECT_EQ(run.job.state, static_cast<int>(SetupState::stopped));
    EXPECT_EQ(setup_job_status(run.job).title, "");
    EXPECT_FALSE(run.manifest());
    EXPECT_TRUE(fs::exists(run.dir / "home/data/manifest/effects.sexp"));
    // The waiting family returned true, but after a cancel its manifest must not be written, or an
    // unfinished family would look finished.
    EXPECT_FALSE(fs::exists(run.dir / "home/data/manifest/audio.sexp"));
    EXPECT_EQ(run.cook.calls, 0);
}

TEST(SetupJob, ACancelWhilePreparingRemovesTheManifest)
{
    JobRun run;
    run.cook.mode = StubCook::Mode::wait;
    setup_job_start(run.job, job_copies().folder);
    ASSERT_TRUE(job_wait_for([&] { return run.cook.waiting.load(); }));
    // The manifest is already there while the cook runs, because the extraction is complete by
    // then.
    EXPECT_TRUE(run.manifest());
    EXPECT_EQ(setup_job_progress(run.job), 960);
    EXPECT_EQ(setup_progress_text(run.job), "Preparing the game's files...");
    setup_job_cancel(run.job);
    EXPECT_EQ(run.job.state, static_cast<int>(SetupState::stopped));
    // A cancel during the cook takes the manifest away again. A cook that fails with room on the
    // drive keeps it.
    EXPECT_FALSE(run.manifest());
    EXPECT_EQ(setup_job_status(run.job).title, "");
    EXPECT_EQ(setup_job_progress(run.job), 0);
}

TEST(SetupJob, ACookFailureOnAFullDriveIsOutOfSpace)
{
    JobRun run;
    run.cook.mode = StubCook::Mode::fail;
    const std::string cooked = run.job.cooked_dir;
    // Only the folder for the packs is short of room, so the text has to name that one and not the
    // data folder. 200 MiB counts as too little after a failed cook, although 100 MiB is enough
    // after the extraction.
    run.job.free_space = [cooked](const std::string& folder) -> std::uint64_t {
        return folder == cooked ? 200ull << 20 : kPlenty;
    };
    EXPECT_EQ(run.finish(job_copies().folder), SetupState::failed);
    const SetupStatus status = setup_job_status(run.job);
    EXPECT_EQ(status.title, "Out of space");
    EXPECT_EQ(status.detail, job_space_detail(3.6, cooked, (200ull << 20) / 1e9));
    EXPECT_FALSE(run.manifest());
}

TEST(SetupJob, ACookFailureWithRoomKeepsTheManifest)
{
    JobRun run;
    run.cook.mode = StubCook::Mode::fail;
    EXPECT_EQ(run.finish(job_copies().folder), SetupState::failed);
    const SetupStatus status = setup_job_status(run.job);
    EXPECT_EQ(status.title, "Setup couldn't finish");
    // The cook's own error is passed on word for word after the job's introduction.
    EXPECT_EQ(status.detail, "Preparing the game's files failed: cook: the packs folder is a file");
    EXPECT_TRUE(run.manifest());
    // The extraction was complete, so the data still counts as present after the cook's failure.
    EXPECT_TRUE(game_data_present(run.job.data_dir));
}

TEST(SetupJob, ASuccessfulRunCooksWithTheJobsOptions)
{
    const bool images[] = {false, true};
    for (const bool image : images) {
        JobRun run;
        EXPECT_EQ(run.finish(image ? job_copies().image : job_copies().folder), SetupState::done);
        EXPECT_EQ(setup_job_progress(run.job), 1000);
        EXPECT_EQ(setup_progress_text(run.job), "Done.");
        EXPECT_TRUE(game_data_present(run.job.data_dir));
        EXPECT_EQ(run.cook.calls, 1);
        EXPECT_EQ(run.cook.seen.data_folder, run.job.data_dir);
        EXPECT_EQ(run.cook.seen.packs_folder, run.job.cooked_dir);
        EXPECT_EQ(run.cook.seen.thread_count, 0);
        EXPECT_FALSE(run.cook.seen.force);
        EXPECT_TRUE(run.cook.seen.quiet);
        // The cook gets the address of the job's own flag, not a copy of its value. That is how a
        // cancel reaches a cook that is already running.
        EXPECT_EQ(run.cook.seen.cancel, &run.job.progress.cancel);
        EXPECT_EQ(run.job.progress.base, 1000);
        const std::vector<std::string> lines = run.log.taken();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], job_copies().pin);
        // The stub reports 1.25 seconds. That value is exact in binary, so printing one decimal
        // meets a tie, which goes to the even digit and gives 1.2.
        EXPECT_EQ(lines[2], "setup: done, 3 packs cooked in 1.2 s");
    }
}

TEST(SetupJob, AStartAfterAnEndRunsAgain)
{
    JobRun run;
    run.cook.mode = StubCook::Mode::fail;
    EXPECT_EQ(run.finish(job_copies().folder), SetupState::failed);
    run.cook.mode = StubCook::Mode::succeed;
    // A second folder, so the data found at the end can only come from the second run.
    run.job.data_dir = (run.dir / "second").string();
    EXPECT_EQ(run.finish(job_copies().folder), SetupState::done);
    // The texts stay until the next failure.
    EXPECT_EQ(setup_job_status(run.job).title, "Setup couldn't finish");
    EXPECT_TRUE(game_data_present((run.dir / "second").string()));
}

namespace {

// A family held up in a system call: it opens, blocking, a FIFO that nobody writes.
std::string g_job_stuck_fifo;
// Set just before the blocking open, so a test that sees it true still has to give the thread a
// moment to get into the call.
std::atomic<bool> g_job_stuck{false};
bool job_family_stuck(GameDisc&, ExtractContext&, FamilyManifest&)
{
    g_job_stuck = true;
    // Opening a FIFO for reading blocks until somebody opens it for writing. Once that writer has
    // closed it again, the read returns 0 at once and the family ends.
    const int fd = ::open(g_job_stuck_fifo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char byte = 0;
        static_cast<void>(::read(fd, &byte, 1));
        ::close(fd);
    }
    return true;
}

// Lets the stuck family go: a writer opens the FIFO and leaves.
void job_unstick()
{
    // With O_NONBLOCK the open fails at once when nobody holds the FIFO for reading, so this can
    // also be called after the stuck side is gone.
    const int fd = ::open(g_job_stuck_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

TEST(SetupJob, CancelAnswersWhileAReadIsHeldUp)
{
    JobRun run;
    g_job_stuck_fifo = (run.dir / "nobody.fifo").string();
    ASSERT_EQ(::mkfifo(g_job_stuck_fifo.c_str(), 0600), 0);
    g_job_stuck = false;
    run.replace_family("textures", job_family_stuck);
    setup_job_start(run.job, job_copies().folder);
    ASSERT_TRUE(job_wait_for([] { return g_job_stuck.load(); }));
    // The flag is raised before the open, and this pause lets the thread reach it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    // The window's Cancel comes back at once, and again when pressed again.
    const SetupWork work = setup_job_work(run.job);
    for (int press = 0; press < 2; ++press) {
        const auto start = std::chrono::steady_clock::now();
        work.cancel();
        // The thread can't notice the flag while it sits in the system call. The window's cancel
        // therefore must not wait for it, and the state stays at reading until the call returns.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        EXPECT_EQ(work.state(), kSetupWorkReading);
    }
    // With a time limit the cancel returns false when the thread is still running after it. The
    // job stays usable, so the same call can be made again later.
    EXPECT_FALSE(setup_job_cancel(run.job, std::chrono::milliseconds(20)));
    // Once the read returns the job sees the cancel and stops as ever.
    job_unstick();
    // The FIFO is released by now, so the thread can end well within this limit, and true means
    // that it has.
    EXPECT_TRUE(setup_job_cancel(run.job, std::chrono::seconds(20)));
    EXPECT_EQ(run.job.state, static_cast<int>(SetupState::stopped));
    EXPECT_FALSE(run.manifest());
}

TEST(SetupJob, ClosingTheWindowLeavesAHeldUpJobBehind)
{
    qt_test::TempDir dir;
    g_job_stuck_fifo = (dir / "nobody.fifo").string();
    ASSERT_EQ(::mkfifo(g_job_stuck_fifo.c_str(), 0600), 0);
    g_job_stuck = false;
    // Built before the fork, so that the child finds them ready and doesn't make a set of its own.
    job_copies();
    // Empties the output buffers, so that the child doesn't inherit text the parent has yet to
    // write.
    fflush(nullptr);
    // In a process of its own: the job it leaves behind stays held up until that process ends.
    const pid_t child = ::fork();
    if (child == 0) {
        setenv("GRAVELSTORM_DEV_RELEASE", job_copies().key.c_str(), 1);
        unsetenv("GRAVELSTORM_DEV_SETUP_NEED_GB");
        std::vector<ExtractFamily> table = first_run_test::made_up_copy_families();
        // Holds up the table's first row, so no other family has to finish before it.
        table[0].run = job_family_stuck;
        // Held by a pointer because setup_job_leave takes the owner itself: when the job doesn't
        // end in time the pointer comes back null, and the job stays alive for the thread that
        // still uses it.
        auto job = std::make_unique<SetupJob>();
        StubCook cook;
        job->cook = &cook;
        job->data_dir = (dir / "data").string();
        job->cooked_dir = (dir / "cooked").string();
        job->free_space = [](const std::string&) { return kPlenty; };
        job->families = table;
        setup_job_start(*job, job_copies().folder);
        if (!job_wait_for([] { return g_job_stuck.load(); }))
            ::_exit(2);
        const auto start = std::chrono::steady_clock::now();
        // The call may wait 600 ms for the job and has to be back within a second. The child
        // leaves with 0 only if the job had not ended, the pointer is null and the return was
        // quick, with 1 otherwise, and with 2 if the family never got stuck.
        const bool ended = setup_job_leave(job, std::chrono::milliseconds(600));
        const bool quick = std::chrono::steady_clock::now() - start < std::chrono::seconds(1);
        ::_exit(!ended && !job && quick ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    // Polls with WNOHANG, so a child that hangs in its closing can't hang the test too. After
    // about 20 seconds it is killed and collected, and the test fails.
    const bool ended = job_wait_for([&] { return ::waitpid(child, &status, WNOHANG) == child; });
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    // With the child gone nobody reads the FIFO any more, so this normally finds no reader and
    // returns at once.
    job_unstick();
    EXPECT_TRUE(ended) << "the closing waited for the job";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(FreeSpace, TheAvailableFigureOfTheNearestExistingFolder)
{
    qt_test::TempDir dir;
    int status = 0;
    // df prints a heading above the figure, and tail keeps only the last line. -B1 makes the unit
    // one byte, the same as free_space_bytes uses.
    const std::string df =
        disc_test::command_output("df -B1 --output=avail '" + dir.path().string() + "' | tail -n1", status);
    ASSERT_EQ(status, 0);
    const double expected = std::strtod(df.c_str(), nullptr);
    // The drive is shared: allow for others writing between the two questions.
    const double slack = 256.0 * 1024 * 1024;
    EXPECT_NEAR(static_cast<double>(free_space_bytes(dir.path().string())), expected, slack);
    // For folders that don't exist yet the answer is that of the nearest parent that does. The job
    // needs this because it asks before it makes its data folder, and the question itself must not
    // create anything.
    EXPECT_NEAR(static_cast<double>(free_space_bytes((dir / "not/yet/made").string())), expected, slack);
    EXPECT_FALSE(fs::exists(dir / "not"));
    // An empty path has no folder to ask about and gives the largest value, which the job takes as
    // room enough.
    EXPECT_EQ(free_space_bytes(""), std::numeric_limits<std::uint64_t>::max());
}

TEST(FreeSpace, TheDetailIsCutAt511Bytes)
{
    // 600 characters, so the cut falls inside the folder's name and everything after it is lost.
    const std::string folder = "/" + std::string(599, 'd');
    const SetupStatus status = out_of_space_status(folder, [](const std::string&) { return 0ull; });
    EXPECT_EQ(status.title, "Out of space");
    ASSERT_EQ(status.detail.size(), 511u);
    // The full text is longer than 511 bytes, and what is kept must be exactly its beginning.
    EXPECT_EQ(status.detail, job_space_detail(3.6, folder, 0.0).substr(0, 511));
}
