#include "frontend/talk_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/music_streams.h"
#include "frontend/front_end.h"
#include "frontend/menu_music_audio.h"
#include "story/talk_skip.h"
#include "support/test_support.h"
#include "ui/ui.h"

namespace {

constexpr std::int32_t kTalkState = 0x30;

// A font with every full-width character of the hints, so the hints draw glyphs.
FontAtlas hint_font()
{
    FontAtlas font;
    font.glyphs[0x3000] = 1;
    for (std::uint32_t c = 0xFF01; c <= 0xFF5E; ++c)
        font.glyphs[c] = std::int32_t(c - 0xFF00 + 1);
    font.left.assign(0x60, 0);
    font.advance.assign(0x60, 18);
    return font;
}

// A talk state entered over a data folder holding its script, with a trigger row for the
// state when given one.
class TalkState : public ::testing::Test {
protected:
    void SetUp() override
    {
        qt_test::write_file(dir / "text/talk.sexp", "");
        qt_test::write_file(dir / "scripts/talk_30.sexp", "(script talk_30 (wait 4))\n");
        ui.data_folder = dir.path().string();
        ui.font = hint_font();
        ui.cadence = 60;
        ui.fade_phase = 2;
        front_end.state = kTalkState;
    }

    void add_row(std::int32_t music, std::int32_t volume = 100)
    {
        TriggerRow row;
        row.state = kTalkState;
        row.music = music;
        row.volume = volume;
        front_end.schedule.triggers.push_back(row);
    }

    void enter() { talk_state_enter(front_end, ui); }

    // One update; true once the state asked to be left.
    bool update()
    {
        ui.draw_list.clear();
        talk_state_update(front_end, ui);
        ui.pads[0].pressed = 0;
        ui.tick += 1;
        return front_end.exit_index == 159;
    }

    // Updates until the state asks to be left; the count, or -1 past the limit.
    int run_out(int limit = 400)
    {
        for (int n = 1; n <= limit; ++n) {
            if (update())
                return n;
        }
        return -1;
    }

    qt_test::TempDir dir;
    FrontEnd front_end;
    Ui ui;
};

// The skip of an earlier talk, held on to skip all, does not carry over to this one.
TEST_F(TalkState, AScriptThatDoesNotCompileExitsInItsFirstUpdate)
{
    front_end.state = 0x9d;
    front_end.talk_skip.active = true;
    front_end.talk_skip.skip_all = true;
    testing::internal::CaptureStderr();
    enter();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.rfind("talk: ", 0), 0u) << printed;
    EXPECT_NE(printed.find("talk_9d"), std::string::npos) << printed;
    EXPECT_EQ(front_end.talk_box.state, kTalkBoxFinished);
    EXPECT_EQ(run_out(1), 1);
    EXPECT_FALSE(front_end.skip_talk_chain);
}

TEST_F(TalkState, PlaysWithoutARowAndShowsTheScreenAtOnce)
{
    enter();
    EXPECT_EQ(ui.fade_phase, 0);
    EXPECT_EQ(front_end.talk_script.name, "talk_30");
    EXPECT_TRUE(front_end.talk_box.no_trigger);
    EXPECT_GT(run_out(), 4);
    EXPECT_FALSE(front_end.skip_talk_chain);

    talk_state_leave(front_end, ui);
    EXPECT_EQ(ui.fade_phase, 2);
}

// The hint is drawn last each update, the long one only when another talk follows.
TEST_F(TalkState, SkipHintChoice)
{
    for (const bool follows : {false, true}) {
        enter();
        front_end.talk_more_follow = follows;
        update();
        std::vector<SpriteQuad> hint;
        draw_talk_skip_hint(front_end.talk_context, follows, hint);
        std::vector<SpriteQuad> other;
        draw_talk_skip_hint(front_end.talk_context, !follows, other);
        ASSERT_FALSE(hint.empty());
        ASSERT_NE(hint.size(), other.size());
        ASSERT_GE(ui.draw_list.size(), hint.size());
        EXPECT_EQ(
            std::vector<SpriteQuad>(ui.draw_list.end() - std::ptrdiff_t(hint.size()), ui.draw_list.end()),
            hint)
            << follows;
    }
}

// A skip closes the box with a fade, without the hint; holding Back on through the
// closing skips the talks that follow too.
TEST_F(TalkState, SkipAndSkipAll)
{
    struct Case {
        int held_updates;
        bool skip_all;
    };
    for (const Case c : {Case{1, false}, Case{23, false}, Case{25, true}}) {
        add_row(-1);
        enter();
        update();
        update();
        ui.pads[0].pressed = kTalkSkipBack;
        ui.pads[0].held = kTalkSkipBack;
        int n = 0;
        bool left = false;
        for (; n < 200 && !left; ++n) {
            if (n == c.held_updates)
                ui.pads[0].held = 0;
            left = update();
            EXPECT_TRUE(front_end.talk_skip.active);
            // Neither hint is drawn while the skip runs and the box closes.
            for (const bool follows : {false, true}) {
                std::vector<SpriteQuad> hint;
                draw_talk_skip_hint(front_end.talk_context, follows, hint);
                ASSERT_FALSE(hint.empty());
                EXPECT_EQ(std::search(ui.draw_list.begin(), ui.draw_list.end(), hint.begin(), hint.end()),
                          ui.draw_list.end())
                    << "update " << n;
            }
        }
        EXPECT_TRUE(left);
        EXPECT_GT(n, 25); // the closing fade outlasts the hold
        EXPECT_EQ(front_end.skip_talk_chain, c.skip_all) << c.held_updates;
        front_end.exit_index = -1;
        front_end.skip_talk_chain = false;
        front_end.schedule.triggers.clear();
    }
}

TEST_F(TalkState, MusicOfTheRowInsideItsRangeOnly)
{
    frontend_test::MenuMusicAudio audio;
    ui.audio = &audio.audio();
    struct Case {
        std::int32_t music;
        std::int32_t want;
    };
    for (const Case c : {Case{5, 5}, Case{201, 201}, Case{202, -1}, Case{-1, -1}}) {
        music_stop(audio.audio(), 0.0f);
        add_row(c.music, 50);
        enter();
        EXPECT_EQ(audio.track(), c.want) << c.music;
        EXPECT_EQ(audio.looped(), c.want >= 0) << c.music;
        front_end.schedule.triggers.clear();
    }
}

} // namespace
