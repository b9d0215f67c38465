/*
 * Checks how scene texts are found by id and played. The first tests feed script text straight
 * into the id table, or read it from a data folder, and compare the map, the id list and the error
 * output. The SceneTextShow tests then go through a whole request: request() raises a counter in
 * the world's battle state, and show() lets the front end take it, compile the script and step the
 * talk. The front end's seen and done numbers are compared with that counter, so each test begins
 * with the request and then shows update by update.
 */
#include "frontend/scene_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "sexp/sexp_parser.h"
#include "story/talk_op.h"
#include "story/talk_script.h"
#include "support/libc_numbers.h"
#include "support/test_support.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// Starts from an empty map on each call, so an id in the result can only come from the text given.
std::map<std::int32_t, std::string> table_of(const std::string& text)
{
    std::map<std::int32_t, std::string> scripts;
    scene_text_table_add(scripts, bsexp::sexp_parse_text(text));
    return scripts;
}

TEST(SceneTextTable, ScriptsByEveryUsedByList)
{
    struct Case {
        const char* what;
        const char* text;
        std::map<std::int32_t, std::string> want;
    };
    // A used-by entry counts when its list is the word data and one id. (data 5 6) has three
    // children and adds neither 5 nor 6, while its neighbour (data 7) still counts.
    const Case cases[] = {
        {"two used-by lists both count",
         "(script bark_a (used-by (data 0x10) (code 0x99)) (wait 1) (used-by (data 20)))",
         {{0x10, "bark_a"}, {20, "bark_a"}}},
        {"a data list of three children is ignored",
         "(script bark_b (used-by (data 5 6) (data 7)))",
         {{7, "bark_b"}}},
        {"a later script takes the id",
         "(script bark_c (used-by (data 1))) (script bark_d (used-by (data 1)))",
         {{1, "bark_d"}}},
        {"other forms and short scripts are skipped",
         "(text x (used-by (data 3))) (script) (script bark_e) atom (script bark_f (data 4))",
         {}},
        {"a negative id stays signed", "(script bark_g (used-by (data -2)))", {{-2, "bark_g"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table_of(c.text), c.want) << c.what;
}

// The ids are libc's strtol with base 0 cut to 32 bits.
TEST(SceneTextTable, IdsMatchLibcAutomaticBase)
{
    // The awkward spellings, with a 64-bit long: 4294967297 is 2^32 + 1 and is cut to 1,
    // 0xffffffff becomes -1, 09 is octal and stops before the 9 to give 0, and 12abc stops at the
    // a to give 12.
    const std::vector<std::string> spellings = {"0x10",       "010",        "16", "0",     "-0x7fffffff",
                                                "0xffffffff", "4294967297", "09", "12abc", "0X1f"};
    const std::vector<qt_test::LibcNumber> libc = qt_test::libc_numbers(spellings);
    // The loop and the last checks index libc by spelling, so a short answer must stop the test
    // here.
    ASSERT_EQ(libc.size(), spellings.size());
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        const auto scripts = table_of("(script bark_n (used-by (data \"" + spellings[i] + "\")))");
        ASSERT_EQ(scripts.size(), 1u) << spellings[i];
        EXPECT_EQ(scripts.begin()->first, libc[i].strtol) << spellings[i];
    }
    // The three spellings of sixteen.
    EXPECT_EQ(libc[0].strtol, 16);
    // A leading zero means octal under base 0, so 010 is eight.
    EXPECT_EQ(libc[1].strtol, 8);
    EXPECT_EQ(libc[2].strtol, 16);
}

TEST(SceneTextTable, AllIdsAscendingAndAFailedReadReportedOnce)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "scripts/bark.sexp",
                        "(script bark_a (used-by (data 30) (data -5))) (script bark_b (used-by (data 2)))");
    Ui ui;
    ui.data_folder = dir.path().string();
    // The ids come out in the map's key order, not in file order: 30 is written first and listed
    // last.
    EXPECT_EQ(scene_text_all(ui), (std::vector<std::int32_t>{-5, 2, 30}));

    Ui missing;
    missing.data_folder = (dir / "none").string();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(scene_text_all(missing).empty());
    EXPECT_TRUE(scene_text_table_load(missing).empty());
    // Both calls above fail on the same Ui, yet the whole captured text is one line, so the second
    // failure must add nothing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "scene text: can't open " + (dir / "none").string() + "/scripts/bark.sexp\n");
}

TEST(SceneTextUseSets, OnlyPlacesInsideTheUisList)
{
    Ui ui;
    ui.sheets.texture_sets[100].first_slot = 500;
    ui.sheets.texture_sets[100].files = {"ui/a.tex"};
    ui.sheets.texture_sets[200].first_slot = 600;
    ui.sheets.texture_sets[200].files = {"ui/b.tex"};
    TalkScript talk;
    // Of these four places only 1 may give an entry, set 200's slot 600 with its file. The places
    // -1, 2 and 7 must be passed over without an error.
    for (const std::int32_t place : {1, -1, 2, 7}) {
        TalkOp op;
        op.type = kTalkOpSprite;
        op.texture = place;
        talk.ops.push_back(op);
    }
    TalkOp text;
    text.type = kTalkOpText;
    text.texture = 0; // not a sprite op
    talk.ops.push_back(text);
    scene_text_use_sets(ui, talk);
    EXPECT_EQ(ui.textures_in_use, (TexturesInUse{{600, "ui/b.tex"}}));
}

// A World asking for scene texts, a front end watching it and the scripts on disc.
class SceneTextShow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text file is empty but has to be there: compiling reads it even for scripts that
        // show no text, as the damaged file test relies on.
        qt_test::write_file(dir / "text/bark.sexp", "");
        qt_test::write_file(dir / "scripts/bark.sexp",
                            "(script bark_wait (used-by (data 0x100)) (wait 2))\n"
                            "(script bark_page (used-by (data 0x200)) (page-wait))\n"
                            "(script bark_missing (used-by (data 0x300)))\n");
        ui.data_folder = dir.path().string();
        // Tick 40 less pulse base 10 is the clock of 30 that the first test expects.
        ui.tick = 40;
        ui.pulse_base = 10;
        ui.cadence = 30;
        // The front end only borrows the world. The fixture declares world before front_end, so it
        // is destroyed after it.
        front_end.world = world.get();
        front_end.update_count = 7;
    }

    // A request is taken only when the counter has moved and the pending flag is up, so both are
    // set here. Raising the counter also makes a repeat of the same code a new request.
    void request(std::int32_t code)
    {
        BattleState& bs = world->battle_state;
        bs.scene_text_sequence += 1;
        bs.scene_text_code = code;
        bs.scene_text_pending = 1;
    }

    // Returns what this one update printed to stdout. Error output is not caught here, so tests
    // that expect some capture it themselves.
    std::string show()
    {
        testing::internal::CaptureStdout();
        scene_text_show(front_end, ui);
        return testing::internal::GetCapturedStdout();
    }

    qt_test::TempDir dir;
    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    Ui ui;
};

TEST_F(SceneTextShow, ANewRequestCompilesAndResetsTheTalk)
{
    EXPECT_EQ(front_end.scene_text_done, -1);
    request(0x100);
    EXPECT_EQ(show(), "scene text 0x100: bark_wait (update 7)\n");
    EXPECT_EQ(front_end.scene_text_seen, 1);
    EXPECT_TRUE(front_end.scene_text_running);
    EXPECT_EQ(front_end.scene_text_talk.name, "bark_wait");
    EXPECT_EQ(front_end.scene_text_player.flags, 0x80000001u);
    EXPECT_EQ(front_end.talk_context.clock, 30);
    EXPECT_EQ(front_end.talk_context.cadence, 30);
    // The same counter again starts nothing new; the talk runs on to its end.
    int updates = 1;
    // The bound of 10 keeps a talk that never ends from hanging the test. The first show counts as
    // update 1, and the script's (wait 2) ends the talk in update 3.
    while (front_end.scene_text_running && updates < 10) {
        show();
        ++updates;
    }
    EXPECT_FALSE(front_end.scene_text_running);
    EXPECT_EQ(front_end.scene_text_done, 1);
    EXPECT_EQ(updates, 3);
}

TEST_F(SceneTextShow, PauseHoldsTheTalkButTakesTheRequest)
{
    front_end.pause_open = true;
    request(0x100);
    show();
    EXPECT_TRUE(front_end.scene_text_running);
    // A copy, so that the wait count before the five paused updates can be compared with the one
    // after them.
    const TalkPlayer held = front_end.scene_text_player;
    for (int i = 0; i < 5; ++i)
        show();
    EXPECT_TRUE(front_end.scene_text_running);
    EXPECT_EQ(front_end.scene_text_player.wait_count, held.wait_count);
    EXPECT_EQ(front_end.scene_text_done, -1);
    front_end.pause_open = false;
    // Three updates are enough once the pause is lifted, as many as the talk needs when it is
    // never paused.
    show();
    show();
    show();
    EXPECT_EQ(front_end.scene_text_done, 1);
}

TEST_F(SceneTextShow, AbsentIdOrFailedCompileIsDoneAtOnce)
{
    request(0x999);
    EXPECT_EQ(show(), "scene text 0x999: none (update 7)\n");
    // With nothing to play, done catches up with the request's counter in the same update, so code
    // waiting on it is not held up.
    EXPECT_EQ(front_end.scene_text_done, 1);
    EXPECT_FALSE(front_end.scene_text_running);

    request(0x300);
    testing::internal::CaptureStderr();
    EXPECT_EQ(show(), "scene text 0x300: bark_missing (update 7)\n");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(front_end.scene_text_done, 2);
    EXPECT_FALSE(front_end.scene_text_running);

    // A request whose flag is down is not taken.
    world->battle_state.scene_text_sequence += 1;
    world->battle_state.scene_text_pending = 0;
    EXPECT_EQ(show(), "");
    // The counter now stands at 3, but seen stays at 2 because the flag was down.
    EXPECT_EQ(front_end.scene_text_seen, 2);
}

// A damaged text file fails every scene text's compile: said once, with the file and the reason.
TEST_F(SceneTextShow, ADamagedTextFileIsSaidOnce)
{
    qt_test::write_file(dir / "text/bark.sexp", "(text bark.0 \"cut");
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        // Each pass is a new request that compiles and fails again, so a message printed per
        // request would appear three times.
        request(0x100);
        show();
        EXPECT_FALSE(front_end.scene_text_running);
        EXPECT_EQ(front_end.scene_text_done, front_end.scene_text_seen);
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    const std::string line =
        "scene text: can't parse " + (dir / "text/bark.sexp").string() + ": unterminated string at line 1\n";
    EXPECT_NE(printed.find(line), std::string::npos) << printed;
    // First and last position agree only if the file name occurs once in all that was printed.
    EXPECT_EQ(printed.find("bark.sexp"), printed.rfind("bark.sexp")) << "once: " << printed;
}

// The page wait's sound is played on bank 0 in the update the talk ends.
TEST_F(SceneTextShow, SoundsGoToBankZero)
{
    request(0x200);
    show();
    EXPECT_TRUE(ui.cues.empty());
    // The first update ended without a cue. This press is what ends the page wait, in the very
    // next update.
    ui.pads[0].pressed = kPadA;
    show();
    EXPECT_FALSE(front_end.scene_text_running);
    ASSERT_EQ(ui.cues.size(), 1u);
    EXPECT_EQ(ui.cues[0].bank, 0);
    EXPECT_EQ(ui.cues[0].cue, 19);
}

} // namespace
