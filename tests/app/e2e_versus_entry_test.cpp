// Local versus from the title: two virtual pads join on the versus set-up screen, pick
// their machines and an area, and the fight runs, on a cooked copy of the sample data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/scene/view_layout.h"
#include "e2e_run.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A made-up versus layout: the screen's tables present and empty, so that it draws
// nothing of its own and names no missing table.
constexpr const char* kVsEntryLayoutText =
    ";; made-up versus layout\n"
    "(table vs_sprites (va 0x100) (layout SpriteSlot) (count 1)\n"
    "  (row (sprite -1) (x 0) (y 0) (blend 0) (color 0x0) (z 0) (flags 0x0)))\n"
    "(table vs_sprites_2 (va 0x200) (layout SpriteSlot) (count 1)\n"
    "  (row (sprite -1) (x 0) (y 0) (blend 0) (color 0x0) (z 0) (flags 0x0)))\n"
    "(table vs_area_select_sprites (va 0x300) (layout SpriteSlot) (count 1)\n"
    "  (row (sprite -1) (x 0) (y 0) (blend 0) (color 0x0) (z 0) (flags 0x0)))\n"
    "(table vs_help_lines (va 0x400) (layout string) (count 3) (values \"J\" \"M\" \"A\"))\n"
    "(table vs_area_lines (va 0x500) (layout string) (count 6) (values \"D\" \"\" \"\" \"\" \"\" \"\"))\n";

// The title's second item, then: both pads join, pad 1 starts and says yes, both take the
// first stock machine and pad 2 says yes, pad 1 takes the first pair's entry (once the
// pick's fade-in is over) and pad 2 its first area.
constexpr const char* kVsEntryPresses = "60:0:down:2,75:0:a:2,240:0:a:2,241:1:a:2,250:0:start:2,265:0:a:2,"
                                        "410:0:a:2,411:1:a:2,430:1:a:2,540:0:a:2,552:1:a:2";

TEST(E2eVersusEntry, TwoPadsJoinPickMachinesAndAnAreaAndTheFightRuns)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";
    qt_test::TempDir root;
    std::string error;
    ASSERT_TRUE(e2e::e2e_cooked_sample(root.path(), error)) << error;
    qt_test::write_file(root / "data" / "ui" / "layouts" / "vs_mode.sexp", kVsEntryLayoutText);
    // Listed, so that the cook packs it.
    std::ofstream(root / "data" / "manifest.sexp", std::ios::app)
        << "(ui-layouts (screen vs_mode) (file \"ui/layouts/vs_mode.sexp\") (tables 5))\n";
    const fs::path capture = root / "versus_entry.png";
    const e2e::E2eRun run = e2e::e2e_run_program(
        root.path(),
        {"--data", (root / "data").string(), "--cooked", (root / "cooked").string(), "--state", "15",
         "--frames", "700", "--size", "320x240", "--capture", capture.string()},
        {{"GRAVELSTORM_VK_VALIDATION", "1"},
         {"GRAVELSTORM_PADS", "2"},
         {"GRAVELSTORM_PAD_PRESS", kVsEntryPresses},
         // The test window may not hold the focus; the pads' presses must reach it anyway.
         {"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = e2e::e2e_lines_starting(run.out, "vs: ");
    const std::vector<std::string> golden = {
        "vs: Pad 1 joins as seat 1 (update 241)",
        "vs: Pad 2 joins as seat 2 (update 242)",
        "vs: slot 0 seat 0 build 0",
        "vs: slot 1 seat 1 build 0",
    };
    ASSERT_GE(lines.size(), golden.size()) << run.out;
    for (std::size_t i = 0; i < golden.size(); ++i)
        EXPECT_EQ(lines[i], golden[i]) << i;
    std::vector<std::string> states;
    for (const std::string& line : e2e::e2e_lines_starting(run.out, "state 0x"))
        states.push_back(line.substr(0, line.find(" (update")));
    EXPECT_EQ(states, (std::vector<std::string>{"state 0x15 title", "state 0x2c vs_area_select",
                                                "state 0x6 battle"}));
    EXPECT_EQ(run.err.find("ui: no table vs_"), std::string::npos)
        << "the screen looks up only its own tables";
    EXPECT_EQ(run.err.find("Validation"), std::string::npos) << run.err;

    // The fight's last frame: the two seats' views where the layout puts them, by the
    // versus capture check (Pillow and numpy).
    const ViewLayout layout = view_layout_build(0x3u, false);
    ASSERT_EQ(layout.views, 2);
    std::string views;
    for (int k = 0; k < 2; ++k) {
        const ViewLayout::Rect& r = layout.view[k].fill;
        views += " " + std::to_string(int(std::floor(r.x / 2.0))) + "," +
                 std::to_string(int(std::floor(r.y / 2.0))) + "," +
                 std::to_string(int(std::ceil((r.x + r.w) / 2.0))) + "," +
                 std::to_string(int(std::ceil((r.y + r.h) / 2.0)));
    }
    ASSERT_TRUE(fs::exists(capture));
    const fs::path report = root / "check.txt";
    const std::string command = std::string(QT_APP_PYTHON) + " " + QT_VERSUS_CHECK + " '" + capture.string() +
                                "' 320 240" + views + " > '" + report.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << qt_test::read_file(report);
}

} // namespace
