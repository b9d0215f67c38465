// The first run's job on the made-up disc in each of its forms: recognition under the key,
// the extraction over the family table into the data folder, the joined manifest and the
// cook, with the log and the timing lines a real first run shows.
#include "setup/first_run/setup_job.h"

#include <SDL3/SDL.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/driver/asset_cook.h"
#include "make_test_disc/make_test_disc.h"
#include "setup/first_run/family_table.h"
#include "support/test_support.h"
#include "tools/make_test_disc/disc_tool_fixture.h"

namespace {

// Guards first_run_log_text. SDL calls the log function on the thread that logs, which need not be
// the test's own.
std::mutex first_run_log_mutex;
std::string first_run_log_text;

// SDL hands over the message without a line end. The one added here lets a test match the end of a
// line as well as its start.
void first_run_log_line(void*, int, SDL_LogPriority, const char* message)
{
    const std::lock_guard<std::mutex> lock(first_run_log_mutex);
    first_run_log_text += message;
    first_run_log_text += '\n';
}

struct FirstRun {
    std::string log;
    std::string out;
    SetupState state = SetupState::idle;
    SetupStatus status;
};

// Runs the whole job on the calling thread and returns when it has ended. The paths, the cook and
// the free space function must be set before setup_job_run.
FirstRun first_run_job(const std::string& path, const std::string& data_dir, const std::string& cooked_dir)
{
    SetupJob job;
    AssetCook cook;
    job.cook = &cook;
    job.data_dir = data_dir;
    job.cooked_dir = cooked_dir;
    // A fixed answer of 100 GB keeps the result from depending on the disk of the machine that
    // runs the test.
    job.free_space = [](const std::string&) { return std::uint64_t{100'000'000'000}; };
    {
        // The lock is held for this block only. The log function takes the same mutex, which isn't
        // recursive, so holding it during the run would block the first logged line.
        const std::lock_guard<std::mutex> lock(first_run_log_mutex);
        first_run_log_text.clear();
    }
    SDL_SetLogOutputFunction(first_run_log_line, nullptr);
    testing::internal::CaptureStdout();
    job.source_path = path;
    setup_job_run(job);
    FirstRun run;
    run.out = testing::internal::GetCapturedStdout();
    // SDL's own log function goes back in before the text is copied, so later messages don't land
    // in this run's log.
    SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr);
    const std::lock_guard<std::mutex> lock(first_run_log_mutex);
    run.log = first_run_log_text;
    run.state = static_cast<SetupState>(job.state.load());
    run.status = setup_job_status(job);
    return run;
}

// Makes the disc once for the whole suite and shares it. The tests only read from it and write to
// data folders with names of their own beside it.
class FirstRunOnTheTestDisc : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new qt_test::TempDir();
        std::string report, error;
        TestDiscOptions options;
        options.folder = dir_->path().string();
        ASSERT_TRUE(make_test_disc(options, report, error)) << error;
        // The report opens with the variable's name, and the 25 characters after it are the key:
        // eight of title id, a colon and sixteen of digest.
        key_ = report.substr(std::string("GRAVELSTORM_DEV_RELEASE=").size(), 25);
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }

    static qt_test::TempDir* dir_;
    static std::string key_;
};

qt_test::TempDir* FirstRunOnTheTestDisc::dir_ = nullptr;
std::string FirstRunOnTheTestDisc::key_;

TEST_F(FirstRunOnTheTestDisc, EveryFormGoesFromDropToTheManifest)
{
    // Has to outlive the loop, since the disc is recognised only while the variable is set.
    const disc_tool_test::ReleaseKey key(key_);
    const std::pair<const char*, std::string> forms[] = {
        {"game", "folder " + (dir_->path() / "game").string()},
        {"disc.xiso",
         "XISO image " + (dir_->path() / "disc.xiso").string() + " (game partition at 0x0, 38 entries)"},
        {"disc-full.iso", "full disc image " + (dir_->path() / "disc-full.iso").string() +
                              " (game partition at 0x18300000, 38 entries)"},
    };
    for (const auto& [form, description] : forms) {
        SCOPED_TRACE(form);
        // Each form extracts into a new folder, so files from one form can't satisfy the checks on
        // the next.
        const std::string data = (dir_->path() / (std::string("data-") + form)).string();
        const FirstRun run = first_run_job((dir_->path() / form).string(), data, data + "-packs");
        EXPECT_NE(run.log.find("setup: " + description + ", into " + data + "\n"), std::string::npos)
            << run.log;

        // One timing line per family, in the table's order.
        std::vector<std::string> timed;
        for (std::size_t at = run.out.find("extract: "); at != std::string::npos;
             at = run.out.find("extract: ", at + 1)) {
            const std::size_t end = run.out.find(" in ", at);
            // "extract: " is nine characters long, and the name runs from there to " in ". A line
            // starting "extract: text in " gives "text".
            timed.push_back(run.out.substr(at + 9, end - at - 9));
        }
        std::vector<std::string> names;
        for (const ExtractFamily& family : family_table())
            names.push_back(family.name);
        // Comparing the two lists whole catches a family that is missing, repeated or out of
        // order.
        EXPECT_EQ(timed, names) << run.out;
        EXPECT_NE(run.out.find("text: 2297 glyphs ("), std::string::npos) << run.out;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "text/strings.sexp"));

        const std::string manifest = qt_test::read_file(std::filesystem::path(data) / "manifest.sexp");
        EXPECT_TRUE(manifest.starts_with(";; every family's manifest/<family>.sexp joined")) << manifest;
        // Every pack's sources are there: the cook finishes and the run is done.
        EXPECT_EQ(run.state, SetupState::done) << run.status.detail;
        EXPECT_NE(run.log.find("setup: done, "), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("setup: Setup couldn't finish: "), std::string::npos) << run.log;
    }
}

TEST_F(FirstRunOnTheTestDisc, WithoutTheKeyItIsAnotherGameAndNoDataFolderIsMade)
{
    const std::string data = (dir_->path() / "data-nokey").string();
    // The same image as in the test above, but with no ReleaseKey alive, so only the missing
    // variable can change the outcome.
    const FirstRun run = first_run_job((dir_->path() / "disc.xiso").string(), data, data + "-packs");
    EXPECT_EQ(run.state, SetupState::failed);
    EXPECT_EQ(run.status.title, "This isn't Gravel Storm");
    EXPECT_EQ(run.status.detail,
              "That's another Xbox game: this disc is \"QUARRYTIDE TEST DISC\" (title id "
              "51540001), not Gravel Storm. Drag a copy of your Gravel Storm disc instead.");
    EXPECT_NE(run.log.find("setup: This isn't Gravel Storm: "), std::string::npos) << run.log;
    // Recognition comes before any writing: a refused disc leaves no folder, and the check below
    // shows that no family ran.
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_EQ(run.out.find("extract: "), std::string::npos);
}

} // namespace
