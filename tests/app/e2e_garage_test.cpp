// The garage menu, the garage, the parts stock and the machine sheet screen on a cooked
// copy of the sample data folder (its "garage" and "stock_module" layouts) with a made-up
// "spec_gantrek" layout, entered with --state and driven by --press: the front end's state
// trace reaches the exit the presses choose.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Each table's count equals what it lists: three sprite rows, the one with sprite -1 included, and
// one string in each help table. Keep the counts in step when adding a row or a value.
constexpr const char* kSpecLayoutText =
    ";; made-up machine sheet layout\n"
    "(table spec_sprites (va 0x0) (layout SpriteSlot) (count 3)\n"
    "  (row (sprite 0) (x 20) (y 20) (blend 260) (color 0xffffffff) (z 1) (flags 0x0))\n"
    "  (row (sprite 1) (x 40) (y 40) (blend 260) (color 0xffffffff) (z 1) (flags 0x0))\n"
    "  (row (sprite -1) (x 0) (y 0) (blend 0) (color 0x0) (z 0) (flags 0x0)))\n"
    "(table spec_gantrek_help (va 0x0) (layout string) (count 1) (values \"S\"))\n"
    "(table spec_gantrek_help_page2 (va 0x0) (layout string) (count 1) (values \"A\"))\n";

// One cooked copy of the sample folder for the suite.
class E2eGarage : public ::testing::Test {
protected:
    // Runs once, before the first test. The result goes into made_ and error_ instead of an
    // assertion here, and SetUp reports it for each test.
    static void SetUpTestSuite()
    {
        root_ = std::make_unique<qt_test::TempDir>();
        made_ = e2e::e2e_cooked_sample(root_->path(), error_);
        // The layout is added after e2e_cooked_sample has filled the folder, and only on success,
        // since a failed copy may have left no data folder to write into.
        if (made_)
            qt_test::write_file(root_->path() / "data" / "ui" / "layouts" / "spec_gantrek.sexp",
                                kSpecLayoutText);
    }
    static void TearDownTestSuite() { root_.reset(); }

    // A fatal failure in SetUp keeps gtest from running the test body, so run() isn't reached with
    // a folder that was never cooked.
    void SetUp() override { ASSERT_TRUE(made_) << error_; }

    // Starts the program once in the given state, named by its hex digits without the 0x ("24" is
    // traced as state 0x24). The 130 frames leave room after the table's latest press, the one at
    // 88; a case that presses later needs more.
    static e2e::E2eRun run(const std::string& state, const std::string& presses)
    {
        const fs::path root = root_->path();
        return e2e::e2e_run_program(root,
                                    {"--data", (root / "data").string(), "--cooked",
                                     (root / "cooked").string(), "--state", state, "--press", presses,
                                     "--frames", "130", "--size", e2e::kE2eTextRunSize},
                                    {});
    }

    static inline std::unique_ptr<qt_test::TempDir> root_;
    static inline bool made_ = false;
    static inline std::string error_;
};

// The state lines in order, "state 0x.. name" without the update.
std::vector<std::string> garage_trace(const std::string& out)
{
    std::vector<std::string> states;
    // "state 0xd garage (update 12)" becomes "state 0xd garage", so the expected traces don't
    // depend on timing. A line without " (update" is kept whole, as find then gives npos.
    for (const std::string& line : e2e::e2e_lines_starting(out, "state 0x"))
        states.push_back(line.substr(0, line.find(" (update")));
    return states;
}

TEST_F(E2eGarage, ThePressesReachTheChosenExit)
{
    // One start of the program: presses are "update:button" pairs joined by commas, and trace
    // holds the states expected from the entry state on.
    struct Case {
        const char* what;
        const char* state;
        const char* presses;
        std::vector<std::string> trace;
    };
    // The garage menu's cases start from the cursor's first place, and its steps wrap: left from
    // the first item reaches the items at the far end. The presses begin at 40 and lie at least 10
    // updates apart, so each step is taken on its own.
    const Case cases[] = {
        {"the menu's first item leads to the hangar", "d", "40:a", {"state 0xd garage", "state 0xe hangar"}},
        {"one step right, the media playlist",
         "d",
         "40:right,55:a",
         {"state 0xd garage", "state 0x21 media_playlist"}},
        {"two steps right, the parts stock",
         "d",
         "40:right,55:right,70:a",
         {"state 0xd garage", "state 0x26 stock_module"}},
        {"three steps right, the records",
         "d",
         "40:right,55:right,70:right,85:a",
         {"state 0xd garage", "state 0x1d record"}},
        {"four steps right, the schedule",
         "d",
         "40:right,52:right,64:right,76:right,88:a",
         {"state 0xd garage", "state 0x20 schedule"}},
        {"three steps left, the night",
         "d",
         "40:left,55:left,70:left,85:a",
         {"state 0xd garage", "state 0x18 day_advance"}},
        {"two steps left, the system menu",
         "d",
         "40:left,55:left,70:a",
         {"state 0xd garage", "state 0x27 system"}},
        {"back puts the cursor on the town map item",
         "d",
         "40:b,55:a",
         {"state 0xd garage", "state 0x29 town_map"}},
        {"the machine sheet screen leaves by its caller",
         "24",
         "40:right,50:right,60:b",
         {"state 0x24 spec_gantrek", "state 0x22 dealer"}},
        {"back in the garage's grid, then the leave item, to the hangar",
         "4",
         "40:b,55:a",
         {"state 0x4 assemble", "state 0xe hangar"}},
        {"the garage's body list opened and closed, then leave",
         "4",
         "40:a,55:b,70:b,85:a",
         {"state 0x4 assemble", "state 0xe hangar"}},
        {"the stock screen's back and leave return to the garage menu",
         "26",
         "40:b,55:a",
         {"state 0x26 stock_module", "state 0xd garage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const e2e::E2eRun r = run(c.state, c.presses);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        const std::vector<std::string> trace = garage_trace(r.out);
        // Guards the range below, which would run past the end of a shorter trace. Being fatal, it
        // also ends the test at this case, and the later cases don't run.
        ASSERT_GE(trace.size(), c.trace.size()) << r.out;
        // Just the beginning of the trace is compared: the program keeps running to its last frame
        // after the exit is reached, and the next screen may move on to further states.
        EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + std::ptrdiff_t(c.trace.size())),
                  c.trace)
            << r.out;
    }
}

} // namespace
