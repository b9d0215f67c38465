/*
 * Steps the screen fade on a bare Ui and checks the phase, the time left and the queued quad after
 * each step. The phase runs from 0 (idle) through 1 (covering) and 2 (covered) to 3 (uncovering)
 * and back to 0. ui_begin_fade starts the first half, ui_fade_second_half is accepted only in
 * phase 2, and ui_fade_step moves either half along. The last tests cover the cadence-to-ticks
 * clamp and sound calls that must post nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "audio/audio.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"

namespace {

// A Ui whose global texture list holds the fade texture, 32 x 32.
Ui fade_ui(std::int32_t cadence)
{
    Ui ui;
    SheetImage image;
    image.rect = {0.0f, 0.0f, 32.0f, 32.0f};
    // The list is indexed by texture id, so it needs kFadeTexture + 1 entries for the fade texture
    // to exist.
    ui.sheets.images.assign(std::size_t(kFadeTexture) + 1, image);
    ui.cadence = cadence;
    return ui;
}

struct FadeStep {
    std::int32_t phase; // after the step
    int opacity;        // the quad's alpha byte; -1 none queued
};

FadeStep fade_step_seen(Ui& ui)
{
    // Without the clear, a quad left from an earlier step would be read as this step's opacity.
    ui.draw_list.clear();
    ui_fade_step(ui);
    if (ui.draw_list.empty())
        return {ui.fade_phase, -1};
    return {ui.fade_phase, int(ui.draw_list.back().color >> 24)};
}

TEST(UiFade, TheQuadCoversTheScreenFromOutside)
{
    Ui ui = fade_ui(60);
    ui.overlay = true;
    ASSERT_TRUE(ui_begin_fade(ui, 0xAA102030u, 0.0f));
    ui_fade_step(ui);
    ASSERT_EQ(ui.draw_list.size(), 1u);
    const SpriteQuad& q = ui.draw_list[0];
    EXPECT_EQ(q.key, 0x10000 + kFadeTexture);
    // The quad starts one 32-pixel tile outside the corner and is 22 x 17 tiles, so it spans -32
    // to 672 across and -32 to 512 down.
    EXPECT_EQ(q.x, -32.0f);
    EXPECT_EQ(q.y, -32.0f);
    EXPECT_EQ(q.w, 22.0f * 32.0f);
    EXPECT_EQ(q.h, 17.0f * 32.0f);
    // The alpha 0xAA passed in is replaced by the fade's own opacity, already full because the
    // time was 0.
    EXPECT_EQ(q.color, 0xFF102030u);
    EXPECT_EQ(q.blend, 0x7FFF);
    EXPECT_EQ(q.flags, 0x10000004u | 0x20000000u);
    EXPECT_EQ(q.centre_x, 11.0f * 32.0f);
    EXPECT_EQ(q.centre_y, 8.5f * 32.0f);
    EXPECT_EQ(ui.fade_phase, 2);
}

TEST(UiFade, TimeThirtyAtCadenceThirtyCoversAtTheSixteenthStep)
{
    Ui ui = fade_ui(30);
    ASSERT_TRUE(ui_begin_fade(ui, 0, 30.0f));
    for (int step = 1; step <= 15; ++step) {
        const FadeStep seen = fade_step_seen(ui);
        EXPECT_EQ(seen.phase, 1) << step;
        // Opacity comes from the time before the step takes its two ticks: step 1 sees 30 left and
        // gives 0, step 2 sees 28 left and gives about 17.
        EXPECT_EQ(seen.opacity, int((1.0f - (32.0f - 2.0f * float(step)) / 30.0f) * 255.0f)) << step;
    }
    // Fifteen steps of two ticks use up the time, but the phase changes only on the next step,
    // which finds it at 0.
    EXPECT_EQ(ui.fade_time, 0.0f);
    const FadeStep covered = fade_step_seen(ui);
    EXPECT_EQ(covered.phase, 2);
    EXPECT_EQ(covered.opacity, 255);
    EXPECT_FALSE(ui_begin_fade(ui, 0, 5.0f)) << "a fade is under way";
}

TEST(UiFade, TheSecondHalfEndsWithAQuadAtOpacityZero)
{
    for (const std::int32_t cadence : {60, 30}) {
        Ui ui = fade_ui(cadence);
        const std::int32_t ticks = 60 / cadence;
        for (const std::int32_t phase : {0, 1, 3}) {
            ui.fade_phase = phase;
            ui.fade_time = 7.0f;
            EXPECT_FALSE(ui_fade_second_half(ui, 4.0f)) << phase;
            EXPECT_EQ(ui.fade_phase, phase);
            EXPECT_EQ(ui.fade_time, 7.0f);
        }
        ui.fade_phase = 2;
        ASSERT_TRUE(ui_fade_second_half(ui, 4.0f));
        std::vector<FadeStep> seen;
        // Six steps are the least that will do: at cadence 60 last is 4, and index 5 is read
        // below.
        for (int i = 0; i < 6; ++i)
            seen.push_back(fade_step_seen(ui));
        // Time 4 runs out after 4 / ticks steps; that step still draws, at opacity 0.
        const int last = 4 / ticks;
        for (int i = 0; i < last; ++i) {
            EXPECT_EQ(seen[std::size_t(i)].phase, 3) << cadence << " " << i;
            EXPECT_EQ(seen[std::size_t(i)].opacity, int((4.0f - float(i * ticks)) / 4.0f * 255.0f));
        }
        EXPECT_EQ(seen[std::size_t(last)].phase, 0);
        EXPECT_EQ(seen[std::size_t(last)].opacity, 0);
        EXPECT_EQ(seen[std::size_t(last) + 1].opacity, -1) << "no quad once the fade ended";
    }
}

TEST(UiFade, AFadeTimeThatIsNotANumberRunsOneTick)
{
    Ui ui = fade_ui(60);
    // A NaN fails every ordered comparison, so a plain countdown to zero would never end; one tick
    // is used instead.
    ASSERT_TRUE(ui_begin_fade(ui, 0, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(fade_step_seen(ui).phase, 1);
    EXPECT_EQ(fade_step_seen(ui).phase, 2) << "a NaN time would never run out";
    ui_fade_second_half(ui, std::numeric_limits<float>::quiet_NaN());
    fade_step_seen(ui);
    EXPECT_EQ(fade_step_seen(ui).phase, 0);
}

TEST(UiFade, WithoutTheFadeTextureThePhasesRunUnseen)
{
    Ui ui;
    ui_begin_fade(ui, 0, 1.0f);
    ui_fade_step(ui);
    ui_fade_step(ui);
    EXPECT_EQ(ui.fade_phase, 2);
    EXPECT_TRUE(ui.draw_list.empty());
}

TEST(UiCadence, TicksPerUpdateAreClamped)
{
    struct Case {
        std::int32_t cadence;
        std::int32_t ticks;
    };
    // The result is 60 / cadence held to 1..60: 0 and -5 count as 1 and give 60, while 120 would
    // give 0 and is raised to 1.
    for (const Case c :
         {Case{0, 60}, Case{-5, 60}, Case{1, 60}, Case{30, 2}, Case{59, 1}, Case{60, 1}, Case{120, 1}}) {
        EXPECT_EQ(ui_cadence_ticks(c.cadence), c.ticks) << c.cadence;
    }
    // A cadence past 60 still runs a fade out.
    Ui ui = fade_ui(120);
    ui_begin_fade(ui, 0, 2.0f);
    for (int i = 0; i < 3; ++i)
        ui_fade_step(ui);
    EXPECT_EQ(ui.fade_phase, 2);
}

TEST(UiSound, SilentWithoutAudio)
{
    Ui ui;
    ui_play_sound(ui, 0, 1);
    ui_play_music(ui, 2, true);
    ui_stop_music(ui);
    EXPECT_EQ(ui_playing_music(ui), -1);
}

TEST(UiSound, NegativeBanksAndCuesPostNothing)
{
    std::unique_ptr<Audio> audio = audio_start("", AudioStartOptions{false, false});
    if (!audio)
        GTEST_SKIP() << "no SDL audio";
    Ui ui;
    ui.audio = audio.get();
    // An unchanged write position shows that neither call posted anything to the ring.
    const std::uint64_t before = audio->ring_write.load();
    ui_play_sound(ui, -1, 5);
    ui_play_sound(ui, 2, -1);
    EXPECT_EQ(audio->ring_write.load(), before);
    EXPECT_EQ(ui_playing_music(ui), -1);
    // The Ui keeps only a bare pointer to the audio, so the checks through it come before
    // ownership is given up.
    audio_stop(std::move(audio));
}

} // namespace
