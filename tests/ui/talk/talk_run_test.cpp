/*
 * Checks that a talk script compiles from the data folder's s-expression files into a list of ops,
 * and that the ops take the expected number of runs. Each test writes its scripts to a temporary
 * folder, compiles one by name and feeds it to talk_run with a fixed input. The part of the name
 * before the underscore picks the file, so bark_5 is looked up in scripts/bark.sexp. A true result
 * from talk_run means the talk is still going, and timing is measured by counting those.
 */
#include "ui/talk/talk_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "ui/talk/compile_talk_script.h"
#include "ui/talk/talk_player.h"
#include "ui/talk/talk_script.h"
#include "ui/talk/talk_view.h"
#include "ui/ui.h"

namespace {

// A data folder with the bark group's text file and the given scripts file.
struct TalkRunFolder {
    qt_test::TempDir dir;
    Ui ui;

    explicit TalkRunFolder(const std::string& scripts)
    {
        qt_test::write_file(dir / "text/bark.sexp", "(text k \"hi\")\n");
        qt_test::write_file(dir / "scripts/bark.sexp", scripts);
        ui.data_folder = dir.path().string();
    }

    bool compile(TalkScript& out, const std::string& name, std::string& error)
    {
        return compile_talk_script(out, ui.font, ui, name, error);
    }
};

// Runs a talk until it ends (at most limit runs); the number of runs that left it running.
int talk_runs_running(const TalkScript& script, std::uint8_t input, int limit,
                      std::vector<std::uint32_t>* sounds)
{
    TalkPlayer player;
    talk_reset(player, 1, 1);
    TalkView view;
    std::vector<SpriteQuad> draws;
    std::vector<std::uint32_t> heard;
    int running = 0;
    // The limit is tested first, so a talk that never ends gives exactly limit. The run that ends
    // the talk isn't counted: (wait 3) gives 3 from four calls.
    while (running < limit && talk_run(player, script, view, input, draws, heard))
        running += 1;
    // The loop never clears the list, so this one check covers all the runs.
    EXPECT_TRUE(draws.empty());
    if (sounds != nullptr)
        *sounds = heard;
    return running;
}

// One script's name is the start of the other's, so this also shows that names are matched whole.
TEST(TalkRun, CompilesTheNamedScriptWithAnEndOp)
{
    TalkRunFolder f(
        "(script bark_1 (wait 3))\n(script bark_1a (state 0x12) (text k (at 4 5) (color 0xff00ff00))"
        " (delay 2) (page-wait) (op 11 7) (ignored 1) (end) (wait 9))\n");
    TalkScript s;
    std::string error;
    ASSERT_TRUE(f.compile(s, "bark_1a", error)) << error;
    EXPECT_EQ(s.name, "bark_1a");
    EXPECT_EQ(s.state, 0x12);
    // Ops after the end op are kept, and the list still closes with one.
    ASSERT_EQ(s.ops.size(), 7u);
    // The seven ops are six of the written forms plus the closing end. (state 0x12) goes to
    // s.state instead, and (ignored 1) yields no op.
    EXPECT_EQ(s.ops[0].type, kTalkOpText);
    EXPECT_EQ(s.ops[0].x, 4);
    EXPECT_EQ(s.ops[0].y, 5);
    EXPECT_EQ(s.ops[0].colour, 0xff00ff00u);
    EXPECT_EQ(s.ops[1].type, kTalkOpDelay);
    EXPECT_EQ(s.ops[1].arg, 2);
    EXPECT_EQ(s.ops[2].type, kTalkOpPageWait);
    // The generic op form passes its type and argument through as numbers.
    EXPECT_EQ(s.ops[3].type, 11);
    EXPECT_EQ(s.ops[3].arg, 7);
    EXPECT_EQ(s.ops[4].type, kTalkOpEnd);
    EXPECT_EQ(s.ops[5].type, kTalkOpWait);
    EXPECT_EQ(s.ops[6].type, kTalkOpEnd);

    // The same TalkScript is used again: state goes back to -1 and the ops shrink from seven to
    // two, so a compile replaces the old content and adds nothing to it.
    ASSERT_TRUE(f.compile(s, "bark_1", error)) << error;
    EXPECT_EQ(s.state, -1);
    ASSERT_EQ(s.ops.size(), 2u);
    EXPECT_EQ(s.ops[1].type, kTalkOpEnd);
}

TEST(TalkRun, FailuresNameTheFileOrTheScript)
{
    TalkRunFolder f("(script bark_1 (end))\n");
    TalkScript s;
    // A failed compile must leave its output alone, so this name has to survive.
    s.name = "kept";
    std::string error;
    EXPECT_FALSE(f.compile(s, "bark_2", error));
    EXPECT_EQ(error, "no script bark_2 in " + f.ui.data_folder + "/scripts/bark.sexp");
    EXPECT_EQ(s.name, "kept");
    EXPECT_FALSE(f.compile(s, "other_1", error));
    // Neither file of this group exists; the error names the text file, so that one is opened
    // first.
    EXPECT_EQ(error, "can't open " + f.ui.data_folder + "/text/other.sexp");
}

struct TalkTimingCase {
    const char* ops;
    // Handed unchanged to every run: 1 holds the press that a page-wait looks for, 2 is the skip
    // chord.
    std::uint8_t input;
    int running; // runs that reported the talk still running
};

TEST(TalkRun, TimesItsStepsAndDrawsNothing)
{
    // A wait of n keeps the talk going for n runs, but (wait 0) still costs one, which is why
    // (wait 0) (wait 1) (wait 1) gives 3. Text, sprite and portrait ops cost none.
    const TalkTimingCase cases[] = {
        {"", 0, 0},
        {"(text k) (sprite 3) (portrait yuki 1)", 0, 0},
        {"(wait 1)", 0, 1},
        {"(wait 0) (wait 1) (wait 1)", 0, 3},
        {"(wait 3)", 0, 3},
        {"(delay 2)", 0, 2},
        {"(delay 2) (wait 1)", 0, 3},
        // The first page-wait blocks once even with the press held.
        {"(page-wait)", 1, 1},
        {"(wait 5) (delay 5)", 2, 1}, // the skip chord passes both at once
        {"(op 12 3) (op 6 0) (wait 2)", 0, 2},
    };
    for (const TalkTimingCase& c : cases) {
        TalkRunFolder f(std::string("(script bark_5 ") + c.ops + ")\n");
        TalkScript s;
        std::string error;
        ASSERT_TRUE(f.compile(s, "bark_5", error)) << error;
        EXPECT_EQ(talk_runs_running(s, c.input, 1000, nullptr), c.running) << c.ops;
    }
}

TEST(TalkRun, PageWaitWaitsForAPressAndSoundsWhenPassed)
{
    TalkRunFolder f("(script bark_6 (page-wait) (end))\n");
    TalkScript s;
    std::string error;
    ASSERT_TRUE(f.compile(s, "bark_6", error)) << error;
    std::vector<std::uint32_t> sounds;
    // Nothing is pressed, so the count stops only at the limit of 50.
    EXPECT_EQ(talk_runs_running(s, 0, 50, &sounds), 50);
    EXPECT_TRUE(sounds.empty());
    // The first run blocks although the press is held; the second passes the page-wait, sounds
    // once and ends the talk.
    EXPECT_EQ(talk_runs_running(s, 1, 50, &sounds), 1);
    EXPECT_EQ(sounds, std::vector<std::uint32_t>{kTalkPageWaitPassed});
}

TEST(TalkRun, ChordIsIgnoredWithFlagBit31AndAStoppedTalkStaysStopped)
{
    TalkRunFolder f("(script bark_7 (wait 4))\n");
    TalkScript s;
    std::string error;
    ASSERT_TRUE(f.compile(s, "bark_7", error)) << error;
    TalkPlayer p;
    talk_reset(p, kTalkIgnoreChord, 9);
    EXPECT_EQ(p.seed, 9u);
    TalkView view;
    std::vector<SpriteQuad> draws;
    std::vector<std::uint32_t> sounds;
    int runs = 0;
    // Input 2 would otherwise cut the wait short, as it does for (wait 5) (delay 5) in the timing
    // table. With the flag, (wait 4) takes its full four runs.
    while (talk_run(p, s, view, 2, draws, sounds))
        runs += 1;
    EXPECT_EQ(runs, 4);
    // The loop has already ended this talk, so a further run must not start it again.
    EXPECT_FALSE(talk_run(p, s, view, 0, draws, sounds));
    // A player that was never reset counts as stopped too.
    TalkPlayer idle;
    EXPECT_FALSE(talk_run(idle, TalkScript{}, view, 0, draws, sounds));
}

} // namespace
