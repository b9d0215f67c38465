/*
 * Plays a virtual SDL pad through the calibration screen and checks what is measured, stored,
 * said, sounded and drawn. Stick, trigger and button values are set on the joystick and take
 * effect at the next SDL_UpdateJoysticks, while the menu's presses go in separately through
 * ui.pads[0]. A run begins in phase 0, where resting readings are averaged; A moves it to phase 1,
 * the sweep to the ends, and a second A gives phase 2 with the record stored. The fixture's state
 * carries this from one update to the next, so begin comes before update.
 */
#include "frontend/pc_config/stick_calibration.h"

#include <SDL3/SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "frontend/pc_config/glyph_art.h"
#include "frontend/pc_config/options_screen_state.h"
#include "pc/pads/pad_calibration.h"
#include "pc/pads/pad_state.h"
#include "pc/settings/pc_settings.h"
#include "pc/support/framework_fixture.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"

namespace {

constexpr const char* kCalibrationTurnFirst =
    "Turn both sticks all the way round their edges first, then press A.";

class StickCalibration : public pc_test::FrameworkTest {
protected:
    // The framework comes up first, since attaching and opening a pad need SDL running. settings
    // holds bare pointers to handle and store, which live as long as the fixture does.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        art.thin.space = 10;
        art.loaded = true;
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        settings.framework = &handle;
        settings.calibration = &store;
        pad = open(attach_pad());
    }
    // The gamepads are closed while SDL is still up, before the base class takes the framework
    // down.
    void TearDown() override
    {
        for (SDL_Gamepad* g : opened_)
            SDL_CloseGamepad(g);
        FrameworkTest::TearDown();
    }
    SDL_JoystickID open(SDL_JoystickID id)
    {
        SDL_Gamepad* g = SDL_OpenGamepad(id);
        EXPECT_NE(g, nullptr) << SDL_GetError();
        opened_.push_back(g);
        return id;
    }
    // Closes the handle before the pad is detached and takes it out of opened_, so that TearDown
    // doesn't close it a second time. The loop has to stop there, because erase invalidates the
    // iterator.
    void close(SDL_JoystickID id)
    {
        for (auto it = opened_.begin(); it != opened_.end(); ++it) {
            if (SDL_GetGamepadID(*it) == id) {
                SDL_CloseGamepad(*it);
                opened_.erase(it);
                break;
            }
        }
        detach_pad(id);
    }
    // Axes 0 to 3 are left x, left y, right x and right y; 4 and 5 are the triggers. The pad must
    // be open, as SDL_GetJoystickFromID finds opened joysticks only.
    void axis(int a, int value) { SDL_SetJoystickVirtualAxis(SDL_GetJoystickFromID(pad), a, Sint16(value)); }
    void sticks(int lx, int ly, int rx, int ry)
    {
        axis(0, lx);
        axis(1, ly);
        axis(2, rx);
        axis(3, ry);
    }
    // A joystick trigger of -32768 reads 0 on the gamepad, 32767 full.
    void triggers(int joystick_value)
    {
        axis(4, joystick_value);
        axis(5, joystick_value);
    }
    // A button on the pad itself, which the calibration reads besides the menu's presses. It stays
    // down until it is set back.
    void button(int b, bool down) { SDL_SetJoystickVirtualButton(SDL_GetJoystickFromID(pad), b, down); }
    // One update of the calibration with the menu's presses.
    void update(std::uint16_t menu_pressed = 0)
    {
        SDL_UpdateJoysticks();
        // Emptied before the measuring, so last_cue speaks for this update alone.
        ui.cues.clear();
        ui.pads[0] = PadState{};
        ui.pads[0].pressed = menu_pressed;
        stick_calibration_measure(state, ui, &settings);
    }
    void begin()
    {
        SDL_UpdateJoysticks();
        stick_calibration_begin(state, ui, art);
        ASSERT_TRUE(state.calibrating);
    }
    // Rest at (c, c) on both sticks, triggers released; then the sweep to the given ends.
    void measure_to_kept(int centre, int low, int high)
    {
        sticks(centre, centre, centre, centre);
        triggers(-32768);
        begin();
        // One resting reading is enough here, as the mean of one value is that value. A failed
        // ASSERT leaves just this helper; the calling test runs on.
        update(kPadA);
        ASSERT_EQ(state.calibration_phase, 1);
        // One axis at a time goes to its low and its high end, with an update at each so that both
        // readings are seen. The return to the centre is picked up by the next update.
        for (int a = 0; a < 4; ++a) {
            axis(a, low);
            update();
            axis(a, high);
            update();
            axis(a, centre);
        }
        // Both triggers are pulled right through for one update and let go before the A that ends
        // the sweep, which gives them a range of 0 to 32767.
        triggers(32767);
        update();
        triggers(-32768);
        update(kPadA);
    }
    int last_cue() const { return ui.cues.empty() ? -1 : ui.cues.back().cue; }

    Ui ui;
    GlyphArt art;
    OptionsScreenState state;
    PadCalibrationStore store;
    PcSettings settings;
    SDL_JoystickID pad = 0;

private:
    std::vector<SDL_Gamepad*> opened_;
};

// The readings sit in a ring of 16 slots. Reading 40 goes to slot 40 % 16 = 8 and replaces reading
// 24, so the sum is 10 x (25 + ... + 39) + 390 = 5190. Divided by 16 that is 324, and -324 for the
// other axis: the division cuts towards zero, where rounding down would give -325.
TEST_F(StickCalibration, RestIsTheMeanOfTheLastSixteenReadings)
{
    begin();
    for (int i = 0; i < 40; ++i) {
        sticks(i * 10, -i * 10, 0, 0);
        update();
    }
    EXPECT_EQ(state.measurement.sample_count, 40);
    update(kPadA); // the 41st reading (still 390) goes in slot 8 before the accept
    // Slots hold readings 24..39 with slot 8 overwritten by the last one, 390 again.
    int sum = 0;
    for (int i = 25; i <= 39; ++i)
        sum += i * 10;
    sum += 390;
    EXPECT_EQ(state.measurement.axis_centre[0], sum / 16);
    EXPECT_EQ(state.measurement.axis_centre[1], -sum / 16);
    EXPECT_EQ(state.calibration_phase, 1);
    EXPECT_EQ(last_cue(), 5);
}

// The mean divides by the readings taken, not by 16: one reading of 1000 stays 1000 and doesn't
// become 62. The accept also starts the low and high ends at the centre, so an axis that is never
// moved has no range.
TEST_F(StickCalibration, OneUpdateAveragesOneReading)
{
    sticks(1000, -2000, 300, 0);
    begin();
    update(kPadA);
    EXPECT_EQ(state.measurement.axis_centre[0], 1000);
    EXPECT_EQ(state.measurement.axis_low[1], -2000);
    EXPECT_EQ(state.measurement.axis_high[2], 300);
}

// Only a change from up to down counts as a press. The button is already down at the begin, so it
// takes a release seen by one update and a new press to leave phase 0.
TEST_F(StickCalibration, AButtonHeldAtTheBeginIsNotAnAccept)
{
    button(SDL_GAMEPAD_BUTTON_SOUTH, true);
    begin();
    update();
    update();
    EXPECT_EQ(state.calibration_phase, 0);
    button(SDL_GAMEPAD_BUTTON_SOUTH, false);
    update();
    button(SDL_GAMEPAD_BUTTON_SOUTH, true);
    update();
    EXPECT_EQ(state.calibration_phase, 1);
}

// The kept ends lie 3 % inside the measured ones, so a full throw is reached a little before the
// edge: 1000 - 0.97 x 32000 = -30040 and 1000 + 0.97 x 29000 = 29130. Each stick axis stores
// centre, low and high in that order, then come two trigger lows (12, 13) and two trigger highs
// (14, 15).
TEST_F(StickCalibration, TheEndsOfTheExampleAndTheTriggerRange)
{
    measure_to_kept(1000, -31000, 30000);
    ASSERT_EQ(state.calibration_phase, 2);
    EXPECT_EQ(state.calibration_status, "");
    const PadCalibration* kept = pad_calibration_for(store, pad);
    ASSERT_NE(kept, nullptr);
    for (int a = 0; a < 4; ++a) {
        EXPECT_EQ(kept->values[std::size_t(a * 3)], 1000) << a;
        EXPECT_EQ(kept->values[std::size_t(a * 3 + 1)], -30040) << a;
        EXPECT_EQ(kept->values[std::size_t(a * 3 + 2)], 29130) << a;
    }
    // Triggers at rest 0 and full 32767: 3 % and 97 % of the range.
    EXPECT_EQ(kept->values[12], 983);
    EXPECT_EQ(kept->values[13], 983);
    EXPECT_EQ(kept->values[14], 31783);
    EXPECT_EQ(kept->values[15], 31783);
    EXPECT_EQ(stick_calibration_help(state),
              "Kept for this pad. The dots show what the game reads now. A measures again, B goes back.");
    update(kPadA);
    EXPECT_EQ(state.calibration_phase, 0) << "A in phase 2 measures again";
    EXPECT_EQ(state.measurement.sample_count, 0);
}

// The limit itself is not enough: with the centre at 0, a side of 12287 is refused and one of
// 12288 passes. A refusal stays in phase 1 with cue 3 and a text, so the sweep can go on; an
// accept gives cue 5.
TEST_F(StickCalibration, RangesMustPass12287OnBothSides)
{
    struct RangeCase {
        int low;
        int high;
        bool kept;
    };
    for (const RangeCase c :
         {RangeCase{-12287, 12288, false}, RangeCase{-12288, 12287, false}, RangeCase{-12288, 12288, true}}) {
        // A fresh state, so that nothing the case before left behind decides this one.
        state = OptionsScreenState{};
        measure_to_kept(0, c.low, c.high);
        EXPECT_EQ(state.calibration_phase, c.kept ? 2 : 1) << c.low << " " << c.high;
        EXPECT_EQ(state.calibration_status, c.kept ? "" : kCalibrationTurnFirst);
        EXPECT_EQ(last_cue(), c.kept ? 5 : 3);
    }
}

// The sticks are swept far enough for the accept, but neither trigger passes 12287. Their record
// is then the whole range, 0 and 32767, without the 3 % margins, and the accept is not refused for
// it.
TEST_F(StickCalibration, ASmallTriggerPullKeepsTheFullRange)
{
    sticks(0, 0, 0, 0);
    triggers(-32768);
    begin();
    update(kPadA);
    for (int a = 0; a < 4; ++a) {
        axis(a, -20000);
        update();
        axis(a, 20000);
        update();
        axis(a, 0);
    }
    axis(4, -32768 + 2 * 12287); // reads about 12287: not past it
    update();
    update(kPadA);
    const PadCalibration* kept = pad_calibration_for(store, pad);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->values[12], 0);
    EXPECT_EQ(kept->values[14], 32767);
}

// Reading k lies at k x 11.25 degrees and lands in direction k, which keeps its reach as a share
// of 32768: 30000 gives about 0.916 and the right stick's half about 0.458. The tolerance covers
// the rounding to whole axis values.
TEST_F(StickCalibration, ACircleSweepFillsTheDirections)
{
    sticks(0, 0, 0, 0);
    begin();
    update(kPadA);
    for (int k = 0; k < 32; ++k) {
        const double a = 2.0 * std::numbers::pi * k / 32.0;
        const int x = int(std::lround(30000.0 * std::cos(a)));
        const int y = int(std::lround(30000.0 * std::sin(a)));
        sticks(x, y, x / 2, y / 2);
        update();
    }
    for (int k = 0; k < 32; ++k) {
        EXPECT_NEAR(state.measurement.sectors[0][std::size_t(k)], 30000.0 / 32768.0, 1e-3) << k;
        EXPECT_NEAR(state.measurement.sectors[1][std::size_t(k)], 15000.0 / 32768.0, 1e-3) << k;
    }
    // 1000 / 32768 is about 0.03, so direction 0 keeps the reach it had from the sweep.
    sticks(1000, 0, 3000, 0); // inside 0.2 of a throw: no direction
    update();
    EXPECT_NEAR(state.measurement.sectors[0][0], 30000.0 / 32768.0, 1e-3);
}

// Y drops the stored record and starts again at phase 0 without leaving the screen. In the second
// half Y arrives from both the pad and the menu together with a B, and the B is the one acted on.
TEST_F(StickCalibration, YResetsAndForgetsButBWinsTheSameUpdate)
{
    measure_to_kept(1000, -31000, 30000);
    ASSERT_NE(pad_calibration_for(store, pad), nullptr);
    update(kPadY);
    EXPECT_EQ(pad_calibration_for(store, pad), nullptr);
    EXPECT_EQ(state.calibration_phase, 0);
    EXPECT_EQ(state.calibration_status,
              "This pad reads as it came again. Let go of the sticks, then press A.");
    EXPECT_EQ(stick_calibration_help(state), state.calibration_status);
    EXPECT_EQ(last_cue(), 12);
    EXPECT_TRUE(state.calibrating);

    button(SDL_GAMEPAD_BUTTON_EAST, true);
    button(SDL_GAMEPAD_BUTTON_NORTH, true);
    update(kPadY);
    EXPECT_FALSE(state.calibrating) << "a new B on the pad goes back";
    EXPECT_EQ(last_cue(), 3);
}

// The phase is set by hand so that the reset shows as a change back to 0. The return value tells
// whether the key was taken: a repeat of Delete and a Backspace are both left alone.
TEST_F(StickCalibration, DeleteKeyResets)
{
    begin();
    state.calibration_phase = 1;
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.scancode = SDL_SCANCODE_DELETE;
    event.key.repeat = true;
    EXPECT_FALSE(stick_calibration_key_event(state, ui, &settings, event));
    event.key.repeat = false;
    event.key.scancode = SDL_SCANCODE_BACKSPACE;
    EXPECT_FALSE(stick_calibration_key_event(state, ui, &settings, event));
    event.key.scancode = SDL_SCANCODE_DELETE;
    EXPECT_TRUE(stick_calibration_key_event(state, ui, &settings, event));
    EXPECT_EQ(state.calibration_phase, 0);
}

// Without a store the sweep still runs through to phase 2, and the help text is what tells the
// failure apart from a kept record.
TEST_F(StickCalibration, NothingCouldBeStoredIsSaidAndTheOldRecordStays)
{
    settings.calibration = nullptr;
    measure_to_kept(1000, -31000, 30000);
    EXPECT_EQ(state.calibration_phase, 2);
    EXPECT_EQ(stick_calibration_help(state),
              "This calibration couldn't be kept; the pad reads as before. A measures again, B goes back.");
    EXPECT_TRUE(store.calibrations.empty());
}

// The step returns whether the choice changed, so it is false at either end of the list. Asking
// for the text also pulls a choice past the last pad back into range, here from 1 to 0 once one
// pad is left; with none left it doesn't touch the choice.
TEST_F(StickCalibration, PadChoiceFollowsThePadsThereAre)
{
    const SDL_JoystickID second = open(attach_pad());
    state.pad_choice = 1;
    EXPECT_EQ(calibration_pad_text(state), "PAD 2");
    EXPECT_FALSE(calibration_pad_step(state, 1));
    EXPECT_TRUE(calibration_pad_step(state, -1));
    EXPECT_EQ(state.pad_choice, 0);
    EXPECT_FALSE(calibration_pad_step(state, -1));
    state.pad_choice = 1;
    close(pad);
    EXPECT_EQ(calibration_pad_text(state), "PAD 1");
    EXPECT_EQ(state.pad_choice, 0);
    close(second);
    state.pad_choice = 3;
    EXPECT_EQ(calibration_pad_text(state), "NO PAD");
    EXPECT_EQ(state.pad_choice, 3) << "left alone without pads";
    EXPECT_TRUE(calibration_pad_step(state, 1)) << "clamped to 0";
    EXPECT_EQ(state.pad_choice, 0);
    ui.cues.clear();
    stick_calibration_begin(state, ui, art);
    EXPECT_FALSE(state.calibrating);
    ASSERT_EQ(ui.cues.size(), 1u);
    EXPECT_EQ(ui.cues[0].cue, 3);
}

// The pad goes away between two updates. The next one ends the calibration with cue 3 and clears
// the status, which is filled beforehand so that the clearing shows.
TEST_F(StickCalibration, APadLostMidwayEndsIt)
{
    begin();
    state.status = "something";
    close(pad);
    update();
    EXPECT_FALSE(state.calibrating);
    EXPECT_EQ(state.status, "");
    EXPECT_EQ(last_cue(), 3);
}

TEST_F(StickCalibration, TheTitleIsUpperCaseAndFitted)
{
    // Letters of 20 pixels for T, E, S, P, A, D; other characters are not drawable.
    for (const char ch : std::string("TESPAD"))
        art.thin.glyphs[std::int8_t(ch)] = Glyph{1, 0, 20, 10, 12};
    begin();
    EXPECT_EQ(state.pad_title, "TEST PAD"); // the space draws too: 7 x 20 + 10
    // With T at 100 pixels the title measures 310. Dropping D leaves 290, still too wide, and
    // dropping A leaves 270, which fits. The title is worked out at the begin, hence the second
    // call.
    art.thin.glyphs[std::int8_t('T')] = Glyph{1, 0, 100, 10, 12};
    begin();
    EXPECT_EQ(state.pad_title, "TEST P") << "dropped from the end down to 286 pixels";
}

// The sprites of one texture in drawing order.
std::vector<ui_test::SeenSprite> sprites_of(const Ui& ui, int texture)
{
    return ui_test::seen_sprites_of(ui, texture);
}

TEST_F(StickCalibration, DialSpritesSitWhereTheReadingsPutThem)
{
    sticks(16384, 0, 0, -16384);
    triggers(-32768);
    begin();
    update();
    ui.draw_list.clear();
    stick_calibration_draw(state, ui, &settings, art);

    const std::vector<ui_test::SeenSprite> rings = sprites_of(ui, 1392);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].x, 341.0f);
    EXPECT_EQ(rings[1].x, 519.0f);
    EXPECT_EQ(rings[0].y, 202.0f);
    EXPECT_EQ(rings[0].scale_x, 0.75f);
    EXPECT_EQ(rings[0].blend, 257);
    EXPECT_EQ(rings[0].color, 0xc0ffffffu);

    // Dead zone 50: radius 18.600860595703125 at scale 0.6, mirrored on the right corners.
    const std::vector<ui_test::SeenSprite> corners = sprites_of(ui, 1377);
    ASSERT_EQ(corners.size(), 8u);
    const float r = 18.600860595703125f;
    EXPECT_FLOAT_EQ(corners[0].x, 341.0f - r);
    EXPECT_FLOAT_EQ(corners[0].y, 202.0f - r);
    EXPECT_FLOAT_EQ(corners[0].scale_x, 0.6f);
    EXPECT_FLOAT_EQ(corners[1].scale_x, -0.6f);
    EXPECT_FLOAT_EQ(corners[2].x, 341.0f + r);
    EXPECT_FLOAT_EQ(corners[2].angle, std::numbers::pi_v<float>);

    // Phase 0: the cross at the raw reading, half a throw right on the left stick and half
    // a throw up (negative y) on the right one.
    const std::vector<ui_test::SeenSprite> cross = sprites_of(ui, 1390);
    ASSERT_EQ(cross.size(), 8u);
    EXPECT_FLOAT_EQ(cross[0].x, 341.0f + 56.4f * 0.5f - 9.0f);
    EXPECT_FLOAT_EQ(cross[0].y, 202.0f - 9.0f);
    EXPECT_EQ(cross[0].color, 0xff00e0b0u);
    EXPECT_EQ(cross[0].blend, 260);
    EXPECT_FLOAT_EQ(cross[4].x, 519.0f - 9.0f);
    EXPECT_FLOAT_EQ(cross[4].y, 202.0f - 56.4f * 0.5f - 9.0f);

    // Trigger fills: released, so empty; under each dial.
    const std::vector<ui_test::SeenSprite> fills = sprites_of(ui, 2523);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].x, 341.0f - 66.0f);
    EXPECT_EQ(fills[0].y, 302.0f);
    EXPECT_EQ(fills[0].scale_x, 0.0f);
}

TEST_F(StickCalibration, KeptDialsReadThroughTheStoredRecord)
{
    measure_to_kept(1000, -31000, 30000);
    // This is 29130, the kept high end. It draws at the full 56.4 pixels, where the raw reading
    // over 32768 would reach just about 50.
    sticks(1000 + 29130 - 1000, 1000, 1000, 1000); // the high end: a full throw
    triggers(32767);
    // No calibration update runs after the new readings, so the dials have to take them from the
    // pad while drawing.
    SDL_UpdateJoysticks();
    ui.draw_list.clear();
    stick_calibration_draw(state, ui, &settings, art);
    const std::vector<ui_test::SeenSprite> cross = sprites_of(ui, 1390);
    ASSERT_EQ(cross.size(), 8u);
    EXPECT_FLOAT_EQ(cross[0].x, 341.0f + 56.4f - 9.0f);
    EXPECT_EQ(cross[0].color, 0xffffd040u);
    const std::vector<ui_test::SeenSprite> fills = sprites_of(ui, 2523);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_FLOAT_EQ(fills[0].scale_x, 16.5f) << "past the kept high end reads full";
}

} // namespace
