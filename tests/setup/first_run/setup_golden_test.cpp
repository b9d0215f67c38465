// Each panel of the setup screen against its screenshot, at the logical size and letterboxed
// into a smaller window. The screenshots were checked by eye when they were taken; the
// toolkit's pixels are checked independently in setup_pixels_test.cpp.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "setup_window_harness.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Pixels allowed to differ by more than 3% (text edges under another rasteriser build).
constexpr long kGoldenMaxPixels = 400;

// One picture to take: the job state to show, plus the two screen flags that change the panel
// without changing that state.
struct GoldenPanel {
    const char* name;
    int state;
    bool drag_over;
    bool asking;
};

const GoldenPanel kGoldenPanels[] = {
    {"drop", kSetupWorkIdle, false, false},       {"drag", kSetupWorkIdle, true, false},
    {"working", kSetupWorkReading, false, false}, {"failed", kSetupWorkFailed, false, false},
    {"question", kSetupWorkDone, false, true},
};

// compare's count of differing pixels; -1 when it could not compare.
long golden_difference(const fs::path& seen, const fs::path& golden)
{
    // compare prints its count on the error stream, hence 2>&1, and null: drops the difference
    // image it would otherwise write.
    const std::string command =
        "compare -metric AE -fuzz 3% '" + seen.string() + "' '" + golden.string() + "' null: 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[256] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    buffer[n] = '\0';
    const int status = pclose(pipe);
    // pclose gives a wait status with the exit code in the high byte, so exit code 1 arrives as
    // 256. Exit code 2 arrives as 512 and gives -1.
    if (status != 0 && status != 256) // 1: the images differ
        return -1;
    char* end = nullptr;
    // strtod also takes a count printed with an exponent: 1.2e+06 is read whole, where an integer
    // parse would stop at 1. Text with no number in front leaves end at buffer and gives -1.
    const double pixels = std::strtod(buffer, &end);
    return end == buffer ? -1 : long(pixels);
}

} // namespace

TEST(SetupGolden, PanelsMatchTheirScreenshots)
{
    if (!setup_display_available())
        GTEST_SKIP() << "no X display";
    const fs::path goldens = fs::path(QT_SETUP_GOLDENS);
    const qt_test::TempDir out;
    for (const auto& [width, height] : {std::pair{1280, 960}, std::pair{800, 480}}) {
        for (const GoldenPanel& panel : kGoldenPanels) {
            const std::string name = std::string("setup_") + panel.name + "_" + std::to_string(width) + "x" +
                                     std::to_string(height);
            SCOPED_TRACE(name);
            SetupWindowHarness h(width, height);
            ASSERT_TRUE(h.started());
            FakeSetupJob& job = h.job();
            job.state = panel.state;
            // Progress and texts are fixed, so the same pixels are due in every run.
            job.progress = 437;
            job.progress_text = "Reading the disc: Sound and music";
            job.failure = {"This isn't Gravel Storm",
                           "It isn't an Xbox disc image or a Gravel Storm game folder. Drag the disc image "
                           "(.iso) you made from your disc, or the folder that holds default.xbe and Media."};
            // The question is switched on by hand, so the panel doesn't depend on a report store.
            h.screen().asking_consent = panel.asking;
            h.screen().drag_over = panel.drag_over;
            if (panel.state == kSetupWorkFailed)
                h.screen().status = "No file browser could open here (no portal). Drag the image or folder "
                                    "onto the window instead.";
            // Two frames: the second draws the buttons the first frame's state asks for.
            h.screen().options.capture_path = (out / "frame.png").string();
            // Frames count from 0 here, so 1 is the second frame, and its picture lands beside
            // capture_path as setup_1.png.
            h.screen().switches.shot_frames = {1};
            ASSERT_TRUE(h.frame());
            ASSERT_TRUE(h.frame());
            const fs::path seen = out / (name + ".png");
            // Each panel writes the same setup_1.png, so it is renamed before the next one is
            // drawn.
            fs::rename(out / "setup_1.png", seen);
            const fs::path golden = goldens / (name + ".png");
            // A missing screenshot fails the test but not the loop: the new picture is copied to
            // the system's temporary folder, where it can be looked at, and the other panels still
            // run.
            if (!fs::exists(golden)) {
                ADD_FAILURE() << "no screenshot " << golden << "; this run's is " << seen;
                fs::copy_file(seen, fs::temp_directory_path() / (name + ".png"),
                              fs::copy_options::overwrite_existing);
                continue;
            }
            const long differing = golden_difference(seen, golden);
            // Needed beside the upper limit: the -1 of a failed comparison would pass that one.
            EXPECT_GE(differing, 0) << "compare failed";
            EXPECT_LE(differing, kGoldenMaxPixels);
            if (differing > kGoldenMaxPixels) {
                const fs::path kept = fs::temp_directory_path() / (name + ".png");
                fs::copy_file(seen, kept, fs::copy_options::overwrite_existing);
                ADD_FAILURE() << "this run's screenshot: " << kept;
            }
        }
    }
}
