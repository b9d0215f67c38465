// The setup window of a first run on the made-up disc's folder form, captured every few
// frames: Pillow sees the progress bar fill and never empty, and the game window's last frame
// is captured after it. One capture half way, at the canvas's own size, is the README's picture,
// kept in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "e2e_test_disc.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The drop comes at frame 10; the setup ends well before frame 200, its quit.
constexpr const char* kShotsQuitFrame = "200";
constexpr int kFirstSetupShot = 8;
constexpr int kSetupShotStep = 4;

TEST(E2eSetupShots, TheBarFillsAsTheFirstRunGoesOnAndTheGameWindowFollows)
{
    if (!e2e::disc_display_here())
        GTEST_SKIP() << "no X display";
    const e2e::MadeUpDisc& disc = e2e::made_up_disc();
    ASSERT_EQ(disc.tool_status, 0) << disc.tool_out;
    ASSERT_FALSE(disc.key.empty()) << disc.tool_out;

    qt_test::TempDir root;
    const fs::path shots = root / "shots";
    fs::create_directories(shots);
    std::string frames;
    for (int frame = kFirstSetupShot; frame <= 200; frame += kSetupShotStep)
        frames += (frames.empty() ? "" : ",") + std::to_string(frame);
    const e2e::E2eRun run =
        e2e::disc_run_with_arguments(root.path(), disc.key, disc.folder() / "game", kShotsQuitFrame,
                                     {{"GRAVELSTORM_DEV_SETUP_SHOTS", frames}},
                                     {"--capture", (shots / "game.png").string(), "--size", "1280x960"});
    ASSERT_EQ(run.exit_code, 0) << e2e::disc_setup_log(run.err);
    const std::vector<std::string> setup = e2e::e2e_lines_starting(run.err, "setup: ");
    ASSERT_FALSE(setup.empty());
    EXPECT_EQ(setup.back(), "setup: data ready, starting the game") << e2e::disc_setup_log(run.err);

    std::string judged;
    const int status = e2e::e2e_shell(std::string("'") + QT_APP_PYTHON + "' '" + QT_E2E_SETUP_SHOTS_CHECK +
                                          "' '" + shots.string() + "' '" + QT_E2E_SETUP_PICTURE + "'",
                                      judged);
    EXPECT_EQ(status, 0) << judged;
    EXPECT_EQ(e2e::e2e_lines_starting(judged, "setup shots: ").size(), 1u) << judged;
    // The setup's window closed and the game's opened: its last frame is there too.
    EXPECT_TRUE(fs::exists(shots / "game.png")) << run.out;
}

} // namespace
