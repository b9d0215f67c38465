// The garage end to end: on a cooked copy of the sample data folder whose first garage holds the
// sample's complete machine (GRAVELSTORM_DEV_BUILDS), the garage is entered with --state and
// driven by --press and --drag: the machine is stripped, its legs and body are dragged back
// onto it and its chip is put on through the part card; then it is renamed with xdotool
// typing into the game window on an X server of the test's own, shown on the machine sheet
// screen, and left for the hangar.
// The state trace and the story dump's save text show the road and the machine it built.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e_name_grid.h"
#include "e2e_run.h"
#include "make_sample_data/sample_garage.h"
#include "private_display.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

class E2eGarageRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = std::make_unique<qt_test::TempDir>();
        made_ = e2e::e2e_cooked_sample(root_->path(), error_);
    }
    static void TearDownTestSuite() { root_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(made_) << error_;
        const std::string missing = e2e::e2e_missing_hand_tools();
        if (!missing.empty())
            GTEST_SKIP() << missing;
        display_.emplace(root_->path() / "xvfb.txt");
        ASSERT_TRUE(display_->started()) << display_->error();
    }

    std::optional<e2e::PrivateDisplay> display_;
    static inline std::unique_ptr<qt_test::TempDir> root_;
    static inline bool made_ = false;
    static inline std::string error_;
};

// Updates of the front end, 60 a second. The garage's grid answers from update 34 on; its
// cursor starts on the body list (0, 0) and each step waits 15 updates for the last one's
// sound and redraw. Back jumps to leave (5, 1), left is strip (4, 1), whose answer starts at
// No; right twice wraps to the legs (0, 1). A drag pressed on the list's first row and let go
// over the machine (x 450) puts the part on at once and opens its card, closed by back, and
// back again leaves the list. The chip (1, 1) is opened by the pad's OK and put on by
// accepting its card. Rename (4, 0) then leads to the name entry at about update 520.
constexpr const char* kRoadPresses = "40:b,55:left,70:a,85:left,100:a,"
                                     "115:right,130:right,145:a,195:b,210:b,"
                                     "225:up,240:a,290:b,305:b,"
                                     "320:down,335:right,350:a,365:a,380:a,395:b,410:b,"
                                     "425:up,440:right,455:right,470:right,485:a,"
                                     // The typing is done well before this: back from the name
                                     // entry the cursor is on rename; right is the machine sheet,
                                     // left by back; back on the sheet item, down is leave.
                                     "1500:right,1515:a,1620:b,1720:down,1735:a";
constexpr const char* kRoadDrags = "160:150:179:450:200,255:150:179:450:200";

TEST_F(E2eGarageRoad, AStrippedMachineRebuiltNamedAndShownKeepsItsBuild)
{
    const fs::path root = root_->path();
    const fs::path dump = root / "garage_dump.txt";
    std::error_code ignored;
    fs::remove(root / "stdout.txt", ignored);
    // The capitals are typed with Shift, let go of again before the digits.
    const std::string keys = "xdotool type --delay 80 'QT'\n"
                             "xdotool keyup Shift_L Shift_R\n"
                             "xdotool type --delay 80 '78'\n"
                             "sleep 1\n"
                             "xdotool key Return\n";
    const std::string then =
        "for i in $(seq 1200); do grep -q '^state 0xe ' \"$out\" && break; sleep 0.1; done\n"
        "sleep 1\n";
    std::string typed_out;
    int typed_code = -1;
    std::thread typist(
        [&] { typed_code = e2e::e2e_shell(e2e::e2e_typing_script(*display_, root, keys, then), typed_out); });
    e2e::E2eEnvironment environment = display_->environment();
    environment.emplace_back("GRAVELSTORM_DEV_BUILDS", std::to_string(kSampleGarageMachine));
    environment.emplace_back("GRAVELSTORM_STORY_DUMP", dump.string());
    const e2e::E2eRun r = e2e::e2e_run_program(
        root,
        {"--data", (root / "data").string(), "--cooked", (root / "cooked").string(), "--state", "4",
         "--press", kRoadPresses, "--drag", kRoadDrags, "--size", e2e::kE2eTextRunSize},
        environment);
    typist.join();
    ASSERT_EQ(typed_code, 0) << typed_out << r.out << r.err;
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> trace;
    for (const std::string& line : e2e::e2e_lines_starting(r.out, "state 0x"))
        trace.push_back(line.substr(0, line.find(" (update")));
    EXPECT_EQ(trace,
              (std::vector<std::string>{"state 0x4 assemble", "state 0x16 name_entry", "state 0x4 assemble",
                                        "state 0x24 spec_gantrek", "state 0x4 assemble", "state 0xe hangar"}))
        << r.out;
    // The sample machine's parts took slots 0 (body), 1 (legs), 2 (arm weapon) and 3 (chip):
    // the arm weapon stayed off. Q and T are the sample font's glyphs 27 and 30, 7 and 8 its
    // glyphs 8 and 9.
    const std::string text = qt_test::read_file(dump);
    EXPECT_NE(text.find("(garage 0 (name 27 30 8 9) (body 0) (leg 1) (arm -1 -1) (back -1 -1) (chip 3) "),
              std::string::npos)
        << text;
    for (const char* item : {"(item 0 (kind body) (part 0) (tune 0) (garage 0))",
                             "(item 1 (kind leg) (part 0) (tune 0) (garage 0))",
                             "(item 3 (kind chip) (part 0) (tune 0) (garage 0))"})
        EXPECT_NE(text.find(item), std::string::npos) << item << "\n" << text;
}

} // namespace
