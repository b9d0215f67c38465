// The tuning shop on a cooked copy of the sample data folder with a made-up "plus_tech" layout,
// entered with --state and driven by --press: leaving goes back to the town map, and a part
// tuned on the way shows in the story dump's save text with the money it cost.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPlusTechLayoutText =
    ";; made-up tuning shop layout\n"
    "(table plus_tech_menu_items (va 0x0) (layout int) (count 3) (values 0 1 0))\n"
    "(table plus_tech_menu_lit (va 0x0) (layout int) (count 3) (values 1 0 1))\n"
    "(table plus_tech_frame_ids (va 0x0) (layout int) (count 5) (values 0 1 0 1 0))\n"
    "(table plus_tech_labels (va 0x0) (layout string) (count 3) (values \"S\" \"A\" \"S\"))\n"
    "(table plus_tech_tab_help (va 0x0) (layout string) (count 5) (values \"S\" \"A\" \"S\" \"A\" \"S\"))\n";

class E2ePlusTech : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = std::make_unique<qt_test::TempDir>();
        made_ = e2e::e2e_cooked_sample(root_->path(), error_);
        if (made_)
            qt_test::write_file(root_->path() / "data" / "ui" / "layouts" / "plus_tech.sexp",
                                kPlusTechLayoutText);
    }
    static void TearDownTestSuite() { root_.reset(); }

    void SetUp() override { ASSERT_TRUE(made_) << error_; }

    static e2e::E2eRun run(const std::string& presses, const std::string& frames, const fs::path& dump)
    {
        const fs::path root = root_->path();
        return e2e::e2e_run_program(root,
                                    {"--data", (root / "data").string(), "--cooked",
                                     (root / "cooked").string(), "--state", "1b", "--press", presses,
                                     "--frames", frames, "--size", e2e::kE2eTextRunSize},
                                    {{"GRAVELSTORM_DEV_BUILDS", "0"},
                                     {"GRAVELSTORM_DEV_MONEY", "100000"},
                                     {"GRAVELSTORM_STORY_DUMP", dump.string()}});
    }

    static inline std::unique_ptr<qt_test::TempDir> root_;
    static inline bool made_ = false;
    static inline std::string error_;
};

std::vector<std::string> plus_tech_trace(const std::string& out)
{
    std::vector<std::string> states;
    for (const std::string& line : e2e::e2e_lines_starting(out, "state 0x"))
        states.push_back(line.substr(0, line.find(" (update")));
    return states;
}

TEST_F(E2ePlusTech, APartTunedOnTheWayIsSavedAndTheShopLeavesToTheTownMap)
{
    // Parts, the bodies tab, the first body, one level up, accept, yes, the box, back twice,
    // back to the dial, back (the dial turns to leave), then out.
    const fs::path dump = root_->path() / "tune_dump.txt";
    const e2e::E2eRun r =
        run("40:a,110:a,135:a,160:a,175:right,190:a,205:left,220:a,240:a,265:b,285:b,305:a,380:b,400:a",
            "480", dump);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> trace = plus_tech_trace(r.out);
    ASSERT_GE(trace.size(), 2u) << r.out;
    EXPECT_EQ(trace[0], "state 0x1b plus_tech");
    EXPECT_EQ(trace[1], "state 0x29 town_map");
    // The body of garage 0 went up one level; a fresh story's tune divisor of 0 tunes for free.
    const std::string text = qt_test::read_file(dump);
    EXPECT_NE(text.find("(part 0) (tune 1) (garage 0)"), std::string::npos) << text;
    EXPECT_NE(text.find("(money 100000)"), std::string::npos) << text;
}

} // namespace
