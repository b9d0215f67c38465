// The conversation tool on a copy of the sample data folder, end to end: captures of its
// talk state 0x30 and of a bark without a trigger row, their summary lines and pictures
// (checked by ImageMagick), and a window closed the way the system would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "support/shared_sample_data.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// One sample folder for the whole suite: the tool only reads it.
class E2eTalk : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = std::make_unique<qt_test::TempDir>();
        made_ = qt_test::copy_shared_sample_data(root_->path() / "data", error_);
    }
    static void TearDownTestSuite() { root_.reset(); }

    void SetUp() override { ASSERT_TRUE(made_) << error_; }

    static fs::path path(const std::string& name) { return root_->path() / name; }

    static e2e::E2eRun talk(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(),
                         {"--data", path("data").string(), "--cooked", path("cooked").string()});
        return e2e::e2e_run_program(root_->path(), std::move(arguments), {});
    }

    static std::string shell(const std::string& command)
    {
        std::string out;
        e2e::e2e_shell(command, out);
        return out;
    }

    static inline std::unique_ptr<qt_test::TempDir> root_;
    static inline bool made_ = false;
    static inline std::string error_;
};

TEST_F(E2eTalk, CaptureRunsPrintTheirSummary)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    const std::vector<Case> cases = {
        // Without --frames one update, and no press.
        {{"--talk", "0x30"}, "talk talk_30: 1 frames, 0 presses, pc 0 of 9, running"},
        // Presses on updates 30 and 60, never on update 0.
        {{"--talk", "0x30", "--frames", "90", "--talk-press", "30"},
         "talk talk_30: 90 frames, 2 presses, pc 7 of 9, running"},
        {{"--talk", "talk_30", "--frames", "1", "--talk-press", "1"},
         "talk talk_30: 1 frames, 0 presses, pc 0 of 9, running"},
        // Held from update 40 the chord passes the page waits without a press.
        {{"--talk", "0x30", "--frames", "100", "--talk-chord", "40"},
         "talk talk_30: 100 frames, 0 presses, pc 8 of 9, ended"},
        {{"--talk", "0x30", "--frames", "300", "--talk-press", "20"},
         "talk talk_30: 300 frames, 14 presses, pc 8 of 9, ended"},
        {{"--talk", "bark_0c", "--frames", "10"}, "talk bark_0c: 10 frames, 0 presses, pc 2 of 4, running"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string png = path("case_" + std::to_string(i) + ".png").string();
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--capture", png});
        SCOPED_TRACE(c.line);
        const e2e::E2eRun run = talk(arguments);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.out, c.line + "\n");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(shell("identify -format '%w %h' '" + png + "'"), "1280 960");
    }
}

// The chord is held from its update on: before it the talk types at its own pace.
TEST_F(E2eTalk, ChordHoldsFromItsUpdateOn)
{
    const e2e::E2eRun before = talk({"--talk", "0x30", "--frames", "40", "--talk-chord", "40", "--capture",
                                     path("chord_before.png").string()});
    const e2e::E2eRun none =
        talk({"--talk", "0x30", "--frames", "40", "--capture", path("chord_none.png").string()});
    ASSERT_EQ(before.exit_code, 0) << before.err;
    ASSERT_EQ(none.exit_code, 0) << none.err;
    EXPECT_EQ(before.out, none.out);
    EXPECT_EQ(shell("compare -metric AE '" + path("chord_before.png").string() + "' '" +
                    path("chord_none.png").string() + "' null: 2>&1"),
              "0");
    const e2e::E2eRun held = talk({"--talk", "0x30", "--frames", "41", "--talk-chord", "40", "--capture",
                                   path("chord_held.png").string()});
    const e2e::E2eRun unheld =
        talk({"--talk", "0x30", "--frames", "41", "--capture", path("chord_unheld.png").string()});
    EXPECT_NE(shell("compare -metric AE '" + path("chord_held.png").string() + "' '" +
                    path("chord_unheld.png").string() + "' null: 2>&1"),
              "0");
}

// The picture of the first page, reviewed once; two runs give the same bytes.
TEST_F(E2eTalk, CaptureMatchesItsGoldenAndRepeats)
{
    const std::string first = path("golden_a.png").string();
    const std::string second = path("golden_b.png").string();
    for (const std::string& png : {first, second}) {
        const e2e::E2eRun run =
            talk({"--talk", "0x30", "--frames", "90", "--talk-press", "30", "--capture", png});
        ASSERT_EQ(run.exit_code, 0) << run.err;
    }
    EXPECT_EQ(qt_test::read_file(first), qt_test::read_file(second));
    const fs::path golden = qt_test::fixtures_dir() / "talk/talk_30_90_frames.png";
    EXPECT_EQ(shell("compare -metric AE '" + first + "' '" + golden.string() + "' null: 2>&1"), "0");
}

// A talk without a trigger row shows its sprite op's picture, whose set only the tool marks.
TEST_F(E2eTalk, TriggerlessTalkShowsItsSpriteSet)
{
    const std::string png = path("bark.png").string();
    ASSERT_EQ(talk({"--talk", "bark_0c", "--frames", "10", "--capture", png}).exit_code, 0);
    // The sprite stands at (288, 200), 64 x 64: its middle is lit, the corner black.
    EXPECT_NE(shell("convert '" + png + "' -crop 1x1+640+464 -format '%[fx:maxima]' info:"), "0");
    EXPECT_EQ(shell("convert '" + png + "' -crop 1x1+20+20 -format '%[fx:maxima]' info:"), "0");
}

TEST_F(E2eTalk, FailuresSayWhy)
{
    const e2e::E2eRun missing = talk({"--talk", "talk_99", "--capture", path("missing.png").string()});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "talk: can't open " + path("data").string() + "/scripts/talk_99.sexp\n");
    EXPECT_FALSE(fs::exists(path("missing.png")));

    // All updates run first, then the write fails.
    const std::string unwritable = path("no_such_folder/out.png").string();
    const e2e::E2eRun run = talk({"--talk", "0x30", "--frames", "30", "--capture", unwritable});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("talk: can't write " + unwritable + ": ", 0), 0u) << run.err;
}

// SDL turns SIGTERM into a quit event: the window closes with exit code 0 and no summary.
TEST_F(E2eTalk, InteractiveRunEndsOnSigterm)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        GTEST_SKIP() << "no X display";
    // The window's 2D renderer loads Mesa's GL driver: it stays loaded for the leak check.
    const std::string command =
        "cd '" + root_->path().string() + "'; HOME='" + path("home").string() +
        "' SDL_AUDIO_DRIVER=dummy LD_PRELOAD=" + e2e::kE2eSetupPreload +
        " LSAN_OPTIONS=suppressions=" QUARRYTIDE_LSAN_SUPPRESSIONS
        ":print_suppressions=0 ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" '" QUARRYTIDE_BINARY
        "' --data '" +
        path("data").string() + "' --cooked '" + path("cooked").string() +
        "' --talk 0x30 > talk_window.out 2> talk_window.err & pid=$!; sleep 4; kill -TERM $pid; wait $pid; "
        "echo \"exit $?\"; cat talk_window.out";
    EXPECT_EQ(shell(command), "exit 0\n");
}

} // namespace
