// A first run cancelled from the setup window, or killed, at five moments each: the next start
// runs the setup again and ends with the data folder an uninterrupted run writes, byte for
// byte, and no temporary file is left in the data or the cooked folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e_run.h"
#include "e2e_test_disc.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// After a cancel the setup window waits for the copy to be dropped again: this frame ends it.
constexpr const char* kCancelledQuitFrame = "200";

// The cases run side by side, a few at a time, so that the machine stays usable.
constexpr std::size_t kInterruptedAtOnce = 4;

// The files under folder whose names end as a whole-file write's temporary does.
std::vector<std::string> interrupted_temporaries(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().ends_with(".tmp"))
            names.push_back(it->path().string());
    }
    return names;
}

struct Interruption {
    std::string name;
    const char* cancel_frame; // the setup's cancel, or nullptr for a kill
    double share;             // for a kill: the share of an uninterrupted run's files written
};

// How many files folder holds now; files come and go while it is counted.
std::size_t interrupted_file_count(const fs::path& folder)
{
    std::size_t count = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code type_error;
        if (it->is_regular_file(type_error))
            ++count;
    }
    return count;
}

// One case's two runs and what they left.
struct InterruptedCase {
    qt_test::TempDir root;
    e2e::E2eRun interrupted;
    bool finished = false; // the interrupted run got as far as the manifest
    e2e::E2eRun again;
};

void run_interrupted_case(const Interruption& interruption, const e2e::MadeUpDisc& disc, const fs::path& drop,
                          std::size_t whole_files, InterruptedCase& result)
{
    const fs::path root = result.root.path();
    if (interruption.cancel_frame != nullptr) {
        result.interrupted = e2e::disc_run(root, disc.key, drop, kCancelledQuitFrame,
                                           {{"GRAVELSTORM_DEV_SETUP_CANCEL", interruption.cancel_frame}});
    } else {
        // The moment is the extraction's own progress, whatever the machine's load.
        const auto files = static_cast<std::size_t>(static_cast<double>(whole_files) * interruption.share);
        result.interrupted = e2e::disc_run_killed_when(
            root, disc.key, drop, [&root, files] { return interrupted_file_count(root / "data") >= files; });
    }
    result.finished = fs::is_regular_file(root / "data" / "manifest.sexp");
    result.again = e2e::disc_run(root, disc.key, drop, e2e::kDiscQuitFrame);
}

TEST(E2eFirstRunInterrupted, TheNextStartEndsWithTheSameDataFolder)
{
    if (!e2e::disc_display_here())
        GTEST_SKIP() << "no X display";
    const e2e::MadeUpDisc& disc = e2e::made_up_disc();
    ASSERT_EQ(disc.tool_status, 0) << disc.tool_out;
    const fs::path drop = disc.folder() / "disc.xiso";

    // One uninterrupted run is the reference of every case.
    qt_test::TempDir reference;
    const e2e::E2eRun whole = e2e::disc_run(reference.path(), disc.key, drop, e2e::kDiscQuitFrame);
    ASSERT_EQ(whole.exit_code, 0) << e2e::disc_setup_log(whole.err);
    const std::map<std::string, std::string> expected = e2e::disc_tree(reference / "data");
    ASSERT_FALSE(expected.empty());

    // The drop lands at frame 10 and the extraction takes a few dozen frames: cancels right
    // after the drop and on through the reading; kills once a share of the files is written.
    const std::vector<Interruption> interruptions = {
        {"cancel at frame 11", "11", 0.0},          {"cancel at frame 15", "15", 0.0},
        {"cancel at frame 20", "20", 0.0},          {"cancel at frame 28", "28", 0.0},
        {"cancel at frame 38", "38", 0.0},          {"kill at 10% of the files", nullptr, 0.1},
        {"kill at 30% of the files", nullptr, 0.3}, {"kill at 50% of the files", nullptr, 0.5},
        {"kill at 70% of the files", nullptr, 0.7}, {"kill at 90% of the files", nullptr, 0.9},
    };
    std::vector<InterruptedCase> cases(interruptions.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (std::size_t worker = 0; worker < std::min(kInterruptedAtOnce, interruptions.size()); ++worker) {
        workers.emplace_back([&] {
            for (std::size_t index; (index = next.fetch_add(1)) < interruptions.size();)
                run_interrupted_case(interruptions[index], disc, drop, expected.size(), cases[index]);
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    for (std::size_t index = 0; index < interruptions.size(); ++index) {
        const Interruption& interruption = interruptions[index];
        const InterruptedCase& done = cases[index];
        SCOPED_TRACE(interruption.name);
        if (interruption.cancel_frame != nullptr) {
            EXPECT_EQ(done.interrupted.exit_code, 0) << e2e::disc_setup_log(done.interrupted.err);
        } else {
            EXPECT_EQ(done.interrupted.signal, SIGKILL) << e2e::disc_setup_log(done.interrupted.err);
        }
        const std::string log = e2e::disc_setup_log(done.again.err);
        EXPECT_EQ(done.again.exit_code, 0) << log;
        // A late moment can come after the setup wrote the manifest, the program's own mark of
        // data that is there; then the next start sets nothing up and cooks what is stale.
        const std::vector<std::string> setup = e2e::e2e_lines_starting(done.again.err, "setup: ");
        if (done.finished) {
            EXPECT_EQ(setup, std::vector<std::string>{});
        } else {
            ASSERT_FALSE(setup.empty()) << e2e::disc_setup_log(done.interrupted.err);
            EXPECT_EQ(setup.back(), "setup: data ready, starting the game") << log;
        }
        const fs::path root = done.root.path();
        const std::map<std::string, std::string> found = e2e::disc_tree(root / "data");
        std::vector<std::string> differing;
        for (const auto& [name, bytes] : expected) {
            const auto other = found.find(name);
            if (other == found.end() || other->second != bytes)
                differing.push_back(name);
        }
        for (const auto& [name, bytes] : found)
            if (!expected.contains(name))
                differing.push_back("extra " + name);
        EXPECT_EQ(differing, std::vector<std::string>{});
        EXPECT_EQ(interrupted_temporaries(root / "data"), std::vector<std::string>{});
        EXPECT_EQ(interrupted_temporaries(root / "cooked"), std::vector<std::string>{});
    }
}

} // namespace
