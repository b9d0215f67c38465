/*
 * Checks how a bark id becomes a script that can be measured or started. The id gives a name, the
 * name is looked up in a temporary data folder, and the compiled script is either run ahead for
 * its length or put in the HUD state with a running player. A compile that fails shows as a length
 * of 0 or a false start, and the reason goes to stderr, which the tests capture.
 */
#include "battle/hud/bark_talks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/hud/battle_hud_state.h"
#include "support/test_support.h"
#include "ui/ui.h"

namespace {

// A data folder holding the bark group's scripts.
struct BarkTalkFolder {
    qt_test::TempDir dir;
    Ui ui;

    explicit BarkTalkFolder(const std::string& scripts)
    {
        // The text file may be empty but has to parse: a damaged one fails the bark before its
        // script is looked up.
        qt_test::write_file(dir / "text/bark.sexp", "");
        qt_test::write_file(dir / "scripts/bark.sexp", scripts);
        ui.data_folder = dir.path().string();
    }
};

TEST(BarkTalks, NamesAreTheIdInLowercaseHex)
{
    // The digits carry no padding, and a negative id is printed as its unsigned 32-bit pattern, so
    // -1 gives eight f digits.
    EXPECT_EQ(hud::bark_talk_name(26), "bark_1a");
    EXPECT_EQ(hud::bark_talk_name(0), "bark_0");
    EXPECT_EQ(hud::bark_talk_name(-1), "bark_ffffffff");
}

TEST(BarkTalks, LengthIsTwoPerRunningRunPlusTwo)
{
    BarkTalkFolder f("(script bark_1 (end))\n(script bark_2 (wait 1) (wait 1) (wait 1))\n"
                     "(script bark_3 (delay 4) (page-wait))\n(script bark_4 (wait -1))\n"
                     "(script bark_0 (wait 9))\n");
    // A script that ends at once has no running run: 2 * 0 + 2 = 2. Three waits give 2 * 3 + 2 =
    // 8.
    EXPECT_EQ(hud::bark_length(f.ui, 1), 2);
    EXPECT_EQ(hud::bark_length(f.ui, 2), 8);
    // A page-wait is never pressed through: the measure stops at its cap.
    EXPECT_EQ(hud::bark_length(f.ui, 3), 131074);
    EXPECT_EQ(hud::bark_length(f.ui, 4), 2 * hud::kBarkLengthRuns + 2);
    // Id 0 is never looked up, though a script of that name exists.
    EXPECT_EQ(hud::bark_length(f.ui, 0), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(hud::bark_length(f.ui, 5), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "hud: no script bark_5 in " + f.ui.data_folder + "/scripts/bark.sexp\n");
}

TEST(BarkTalks, StartCompilesResetsAndCountsTheSerial)
{
    BarkTalkFolder f("(script bark_1a (wait 2))\n(script bark_0 (end))\n");
    hud::HudState hud;
    // The serial goes up before it is used as the seed, so 41 here gives 42 in both the state and
    // the player.
    hud.bark.bark_random = 41;
    hud.bark.bark_draws.resize(3);
    ASSERT_TRUE(hud::bark_start(hud, f.ui, 26, hud::kBarkRankerFlags));
    EXPECT_TRUE(hud.bark.bark_active);
    EXPECT_TRUE(hud.bark.bark_draws.empty());
    EXPECT_EQ(hud.bark.bark_random, 42u);
    EXPECT_EQ(hud.bark.bark_script.name, "bark_1a");
    EXPECT_TRUE(hud.bark.bark_player.running);
    EXPECT_EQ(hud.bark.bark_player.flags, hud::kBarkRankerFlags);
    EXPECT_EQ(hud.bark.bark_player.seed, 42u);
    // Id 0 is tried as bark_0.
    ASSERT_TRUE(hud::bark_start(hud, f.ui, 0, hud::kBarkFighterFlags));
    EXPECT_EQ(hud.bark.bark_script.name, "bark_0");
    EXPECT_EQ(hud.bark.bark_random, 43u);
}

TEST(BarkTalks, AStartThatDoesNotCompileChangesNothing)
{
    BarkTalkFolder f("(script bark_1 (wait 2))\n");
    hud::HudState hud;
    // The state must stay untouched until the compile has succeeded, so the serial keeps its 7 and
    // the script name stays empty.
    hud.bark.bark_random = 7;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(hud::bark_start(hud, f.ui, 2, hud::kBarkFighterFlags));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "hud: no script bark_2 in " + f.ui.data_folder + "/scripts/bark.sexp\n");
    EXPECT_FALSE(hud.bark.bark_active);
    EXPECT_EQ(hud.bark.bark_random, 7u);
    EXPECT_TRUE(hud.bark.bark_script.name.empty());
}

// Every bark that does not compile says why, each time it is asked for: a damaged text file
// at each of the three calls of each fight, a bark the scripts lack at each start.
TEST(BarkTalks, EveryFailedCompileIsSaid)
{
    // In turn: a string that is never closed, very deep nesting, and bytes that are not valid
    // UTF-8 followed by stray closing brackets.
    const std::string damaged[] = {"(text bark_1 \"cut", std::string(100000, '('), "\xff\xfe)))"};
    for (const std::string& text : damaged) {
        BarkTalkFolder f("(script bark_1 (wait 2))\n");
        qt_test::write_file(f.dir / "text/bark.sexp", text);
        hud::HudState hud;
        testing::internal::CaptureStderr();
        for (int fight = 0; fight < 3; ++fight) {
            EXPECT_EQ(hud::bark_length(f.ui, 1), 0);
            // Bark 2 has no script either, yet the text file is what gets blamed, because it is
            // parsed first.
            EXPECT_EQ(hud::bark_length(f.ui, 2), 0);
            EXPECT_FALSE(hud::bark_start(hud, f.ui, 1, hud::kBarkFighterFlags));
        }
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string head = "hud: can't parse " + f.ui.data_folder + "/text/bark.sexp";
        // Three fights of three calls give nine lines, so no failure is remembered and kept quiet.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 9) << said;
        // Steps from line start to line start. The last message ends in a newline, so the step
        // after it lands on the size and ends the loop.
        for (std::size_t at = 0; at < said.size(); at = said.find('\n', at) + 1)
            EXPECT_EQ(said.compare(at, head.size(), head), 0) << said.substr(at, 120);
    }
    BarkTalkFolder f("(script bark_1 (wait 2))\n");
    hud::HudState hud;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(hud::bark_start(hud, f.ui, 2, hud::kBarkFighterFlags));
    const std::string line = "hud: no script bark_2 in " + f.ui.data_folder + "/scripts/bark.sexp\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line + line + line);
}

} // namespace
