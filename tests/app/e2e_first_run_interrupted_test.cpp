// A first run cancelled from the setup window, or killed, at several moments: the next start
// runs the setup again and ends with the data folder an uninterrupted run writes, byte for
// byte, and no temporary file is left in the data or the cooked folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "e2e_test_disc.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kInterruptedQuitFrame = "200";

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
    double share;             // for a kill: the share of an uninterrupted run's time
};

TEST(E2eFirstRunInterrupted, TheNextStartEndsWithTheSameDataFolder)
{
    if (!e2e::disc_display_here())
        GTEST_SKIP() << "no X display";
    const e2e::MadeUpDisc& disc = e2e::made_up_disc();
    ASSERT_EQ(disc.tool_status, 0) << disc.tool_out;
    const fs::path drop = disc.folder() / "disc.xiso";

    qt_test::TempDir reference;
    const auto start = std::chrono::steady_clock::now();
    const e2e::E2eRun whole = e2e::disc_run(reference.path(), disc.key, drop, kInterruptedQuitFrame);
    const auto whole_time = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(whole.exit_code, 0) << e2e::disc_setup_log(whole.err);
    const std::map<std::string, std::string> expected = e2e::disc_tree(reference / "data");
    ASSERT_FALSE(expected.empty());

    // The drop lands at frame 10: cancels right after it, while reading and near the end;
    // kills early, half way and late in the run.
    const Interruption interruptions[] = {
        {"cancel at frame 11", "11", 0.0},   {"cancel at frame 40", "40", 0.0},
        {"cancel at frame 120", "120", 0.0}, {"kill at 20%", nullptr, 0.2},
        {"kill at 50%", nullptr, 0.5},       {"kill at 80%", nullptr, 0.8},
    };
    for (const Interruption& interruption : interruptions) {
        SCOPED_TRACE(interruption.name);
        qt_test::TempDir root;
        e2e::E2eRun interrupted;
        if (interruption.cancel_frame != nullptr) {
            interrupted = e2e::disc_run(root.path(), disc.key, drop, kInterruptedQuitFrame,
                                        {{"GRAVELSTORM_DEV_SETUP_CANCEL", interruption.cancel_frame}});
            EXPECT_EQ(interrupted.exit_code, 0) << e2e::disc_setup_log(interrupted.err);
        } else {
            const auto after =
                std::chrono::duration_cast<std::chrono::milliseconds>(whole_time * interruption.share);
            interrupted = e2e::disc_run_killed(root.path(), disc.key, drop, after);
        }
        // A late moment can come after the setup wrote the manifest, the program's own mark of
        // data that is there; then the next start sets nothing up and cooks what is stale.
        const bool finished = fs::is_regular_file(root / "data" / "manifest.sexp");
        const e2e::E2eRun again = e2e::disc_run(root.path(), disc.key, drop, kInterruptedQuitFrame);
        const std::string log = e2e::disc_setup_log(again.err);
        EXPECT_EQ(again.exit_code, 0) << log;
        const std::vector<std::string> setup = e2e::e2e_lines_starting(again.err, "setup: ");
        if (finished) {
            EXPECT_EQ(setup, std::vector<std::string>{});
        } else {
            ASSERT_FALSE(setup.empty()) << e2e::disc_setup_log(interrupted.err);
            EXPECT_EQ(setup.back(), "setup: data ready, starting the game") << log;
        }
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
