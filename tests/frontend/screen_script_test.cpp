/*
 * Checks how a screen starts a talk by script name and steps it as part of its own update. The
 * fixture writes small text and script files to a temporary folder, and start() compiles from them
 * into the fixture's script and player. A refused start must leave the player as it was; a good
 * one is then stepped with ui_step_screen_talk, whose sounds and glyphs are read from the Ui.
 */
#include "frontend/screen_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/options_harness.h"
#include "story/talk_player.h"
#include "story/talk_run.h"
#include "story/talk_script.h"
#include "support/test_support.h"

namespace {

// The recording front end and Ui, with a data folder holding the shop group's talks and a
// font that knows A, B and C.
class ScreenScript : public testing::Test {
protected:
    // The part of a script's name before the underscore picks the files, so shop_hello comes from
    // the two shop files. The bad script lacks its last bracket and can't be parsed.
    void SetUp() override
    {
        qt_test::write_file(dir_ / "text/shop.sexp", "(text hello \"ABC\")\n");
        qt_test::write_file(dir_ / "scripts/shop.sexp",
                            "(script shop_hello (text hello (at 10 20) (speed 2)) (page-wait) (end))\n");
        qt_test::write_file(dir_ / "text/bad.sexp", "(text hello \"A\")\n");
        qt_test::write_file(dir_ / "scripts/bad.sexp", "(script bad_hello (text hello)\n");
        Ui& ui = harness_.ui;
        ui.data_folder = dir_.path().string();
        ui.font.glyphs = {{'A', 1}, {'B', 2}, {'C', 3}};
        // Glyph numbers run from 1 to 3 and index these lists directly, so four entries are
        // needed, with entry 0 unused by the letters.
        ui.font.left.assign(4, 0);
        ui.font.advance.assign(4, 18);
        // The talk context only points at the font and the sheets, which stay owned by the
        // harness's Ui.
        harness_.front_end.talk_context.atlas = &ui.font;
        harness_.front_end.talk_context.catalogue = &ui.sheets;
    }

    bool start(const std::string& name)
    {
        return run_screen_script(harness_.front_end, harness_.ui, script_, player_, name);
    }

    qt_test::TempDir dir_;
    frontend_test::OptionsHarness harness_;
    TalkScript script_;
    TalkPlayer player_;
};

TEST_F(ScreenScript, AnEmptyNameIsRefusedSilently)
{
    const TalkPlayer before = player_;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(start(""));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(player_, before);
}

TEST_F(ScreenScript, AFailedCompileNamesTheScriptAndLeavesThePlayer)
{
    struct Case {
        const char* name;
        const char* reason_start; // what the compiler's reason begins with
    };
    // One case for each stage that can fail: files that lack the script, a group with no files,
    // and a file that doesn't parse.
    const Case cases[] = {
        {"shop_missing", "no script shop_missing in "},
        {"menu_hello", "can't open "}, // no text file for the group
        {"bad_hello", "can't parse "},
    };
    // Puts the player in a known state first, so that a failed start which reset it would show up
    // in the comparison.
    talk_reset(player_, 0, 7);
    const TalkPlayer before = player_;
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(start(c.name)) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(said.rfind(std::string("script ") + c.name + ": " + c.reason_start, 0), 0u) << said;
        EXPECT_EQ(said.back(), '\n');
        // The only newline is the last character, so each failure gives exactly one line.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        EXPECT_EQ(player_, before) << c.name;
    }
}

TEST_F(ScreenScript, StartsRunningWithTheScreenFlagsAndTheNextTick)
{
    harness_.ui.tick = 41;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(start("shop_hello"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(script_.name, "shop_hello");
    EXPECT_TRUE(player_.running);
    EXPECT_EQ(player_.flags, 0x80000002u);
    // One more than the tick of 41 set above. The program counter is still 0, since starting runs
    // none of the script.
    EXPECT_EQ(player_.seed, 42u);
    EXPECT_EQ(player_.pc, 0);
}

// One character every second update from update 2: each a typing cue of bank 0, drawn
// into the Ui's list; the talk's clock is the screen's time since its pulse base.
TEST_F(ScreenScript, StepsPlayTheTalksEventsAsMenuCues)
{
    Ui& ui = harness_.ui;
    ui.cadence = 30;
    ui.pulse_base = 100;
    ASSERT_TRUE(start("shop_hello"));
    // Speed 2 types one letter in every second update, so A, B and C sound in updates 2, 4 and 6.
    const std::vector<std::vector<int>> want = {{}, {16}, {}, {16}, {}, {16}, {}, {}};
    std::size_t drawn = 0;
    for (std::size_t update = 0; update < want.size(); ++update) {
        ui.tick = 100 + 2 * std::int32_t(update);
        // Cues and drawing are cleared before each step, so each check sees one update alone.
        // Letters already typed are drawn again every time, which is why the last update alone
        // holds all three.
        ui.cues.clear();
        ui.draw_list.clear();
        ui_step_screen_talk(harness_.front_end, ui, script_, player_);
        EXPECT_EQ(harness_.cues(), want[update]) << "update " << update + 1;
        EXPECT_EQ(harness_.front_end.talk_context.clock, 2 * std::int32_t(update));
        EXPECT_EQ(harness_.front_end.talk_context.cadence, 30);
        drawn = ui.draw_list.size();
    }
    EXPECT_EQ(drawn, 3u) << "the three glyphs, typed in full";
    EXPECT_TRUE(player_.running) << "the page wait takes no press from a screen";
}

} // namespace
