// The parts shop on a cooked copy of the sample data folder (its made-up stock and layouts, the name
// entry's among them), entered with --state and driven by --press: a chip bought and
// named goes 15 -> 22 -> 15, a used machine looked at and bought goes 15 -> 36 -> 15, and the
// story dump's save text shows the new slots, the machine's garage and the money.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

class E2eWildMachines : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = std::make_unique<qt_test::TempDir>();
        // The name entry's grid is the tool's: its first cell is the full-width "0" (glyph 1).
        made_ = e2e::e2e_cooked_sample(root_->path(), error_);
    }
    static void TearDownTestSuite() { root_.reset(); }

    void SetUp() override { ASSERT_TRUE(made_) << error_; }

    static e2e::E2eRun run(const std::string& presses, const std::string& frames, const fs::path& dump)
    {
        const fs::path root = root_->path();
        // Tournament 49 is the first ranker: without it the sample's machines, whose bodies
        // have no catalogue row, are not offered.
        return e2e::e2e_run_program(root,
                                    {"--data", (root / "data").string(), "--cooked",
                                     (root / "cooked").string(), "--state", "f", "--press", presses,
                                     "--frames", frames, "--size", e2e::kE2eTextRunSize},
                                    {{"GRAVELSTORM_DEV_BUILDS", "0"},
                                     {"GRAVELSTORM_DEV_MONEY", "100000"},
                                     {"GRAVELSTORM_DEV_WON", "49"},
                                     {"GRAVELSTORM_STORY_DUMP", dump.string()}});
    }

    static inline std::unique_ptr<qt_test::TempDir> root_;
    static inline bool made_ = false;
    static inline std::string error_;
};

std::vector<std::string> shop_trace(const std::string& out)
{
    std::vector<std::string> states;
    for (const std::string& line : e2e::e2e_lines_starting(out, "state 0x"))
        states.push_back(line.substr(0, line.find(" (update")));
    return states;
}

TEST_F(E2eWildMachines, AChipBoughtIsNamedAndTheShopComesBackToTheChips)
{
    // The dial to chips, in, the middle card, yes, the bought box, the naming box; in the
    // name entry a letter, down to the tabs, right to the end tab and accept.
    const fs::path dump = root_->path() / "chip_dump.txt";
    const e2e::E2eRun r = run("40:right,70:a,220:a,240:left,255:a,275:a,295:a,"
                              "430:a,450:down,460:down,470:down,480:down,490:down,500:down,"
                              "520:right,540:right,560:a",
                              "700", dump);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> trace = shop_trace(r.out);
    ASSERT_GE(trace.size(), 3u) << r.out;
    EXPECT_EQ(trace[0], "state 0xf wild_machines");
    EXPECT_EQ(trace[1], "state 0x16 name_entry");
    EXPECT_EQ(trace[2], "state 0xf wild_machines");
    const std::string text = qt_test::read_file(dump);
    EXPECT_NE(text.find("(kind chip) (part 0) (tune 0) (garage -1) (name 1"), std::string::npos) << text;
}

TEST_F(E2eWildMachines, AUsedMachineLookedAtThenBoughtIntoAGarage)
{
    // The dial to the used machines, in; the first machine, its figures, back; buy, the
    // first garage that takes it, the bought box; the sample's machines cost nothing.
    const fs::path dump = root_->path() / "used_dump.txt";
    const e2e::E2eRun r =
        run("40:right,55:right,80:a,220:a,240:a,360:b,520:right,540:a,560:a,580:a", "700", dump);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> trace = shop_trace(r.out);
    ASSERT_GE(trace.size(), 3u) << r.out;
    EXPECT_EQ(trace[0], "state 0xf wild_machines");
    EXPECT_EQ(trace[1], "state 0x24 spec_gantrek");
    EXPECT_EQ(trace[2], "state 0xf wild_machines");
    const std::string text = qt_test::read_file(dump);
    // A fresh story's machine holds slots 0..2 in garage 0; the bought one goes into the
    // first owned empty garage, 1, with the next free slots.
    EXPECT_NE(text.find("(garage 1 (name) (body 3) (leg 4) (arm 5 -1)"), std::string::npos) << text;
    EXPECT_NE(text.find("(item 3 (kind body) (part 0) (tune 0) (garage 1))"), std::string::npos) << text;
    EXPECT_NE(text.find("(money 100000)"), std::string::npos) << text;
}

} // namespace
