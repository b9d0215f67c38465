/*
 * Runs the bindings page on a started framework and checks what captured keys, mouse buttons and
 * pad buttons do to the binds profiles. A test selects a row with listen_on, sends SDL events
 * through options_key_event, and then compares the row's texts with the profile read back from the
 * binds file, which covers both the live and the saved state. The page keeps its listening state,
 * status line and input cooldown in the front end's options state, and the row under the cursor is
 * the one changed. Each test has its own temporary folder, so saved bindings do not carry over.
 */
#include "frontend/pc_config/bindings_page.h"

#include <SDL3/SDL_events.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "brindle/api/binds_profile.h"
#include "brindle/api/brindle.h"
#include "brindle/api/brindle_start_config.h"
#include "brindle/core/project_paths.h"
#include "brindle/input/binds_profiles_file.h"
#include "frontend/options_harness.h"
#include "frontend/pc_config/glyph.h"
#include "frontend/pc_config/options_screen.h"
#include "pc/input/bind_decode.h"
#include "pc/settings/game_settings.h"
#include "support/file_write_counter.h"
#include "support/test_support.h"

// The PC CONFIG screen on its BINDINGS page over a started framework with the game's
// built-in profiles, its binds file in a temporary user folder.
class BindingsPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        BrindleStartConfig config;
        config.data_dir = (dir_ / "data").string();
        // The paths are set before the framework starts, so its binds file is created in the
        // temporary folder. They are process-wide, which is why TearDown puts an empty
        // configuration back.
        configure_project_paths(config);
        brindle_create(&handle);
        ASSERT_TRUE(brindle_start(&handle, config));
        register_game_settings(handle);
        h.settings.framework = &handle;
        h.front_end.options.page = kPageBindings;
        h.front_end.options.items_focus = true;
        // Letters, digits and a few signs: other characters are spelled out.
        for (const char ch : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789./"))
            h.front_end.glyph_art.thin.glyphs[std::int8_t(ch)] = Glyph{0, 0, 10, 0, 10};
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when the start in SetUp failed. Shutdown comes first,
        // while the paths still point at this test's folder.
        brindle_shutdown(&handle);
        configure_project_paths(BrindleStartConfig{});
    }

    std::string binds_folder() const
    {
        return (dir_ / "data" / std::string(kBindsProfilesFolderName)).string();
    }
    // Reads the file anew on each call, so it shows what was really saved. A missing id gives an
    // empty profile rather than a failure here.
    BindsProfile stored(std::int32_t id) const
    {
        for (const BindsProfile& profile : load_binds_profiles_file(binds_folder())) {
            if (profile.id == id)
                return profile;
        }
        return BindsProfile{};
    }

    bool send(const SDL_Event& event)
    {
        // Clearing first means h.cues() afterwards holds only the cues of this one event.
        h.ui.cues.clear();
        return options_key_event(h.front_end, h.ui, event);
    }
    bool key(SDL_Scancode code, SDL_Keymod mod = SDL_KMOD_NONE, bool repeat = false)
    {
        SDL_Event event{};
        event.type = SDL_EVENT_KEY_DOWN;
        event.key.scancode = code;
        event.key.mod = mod;
        event.key.repeat = repeat;
        return send(event);
    }
    bool mouse(std::uint8_t button)
    {
        SDL_Event event{};
        event.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
        event.button.button = button;
        return send(event);
    }
    bool pad(std::uint8_t button)
    {
        SDL_Event event{};
        event.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
        event.gbutton.button = button;
        return send(event);
    }
    // Accept on a row, as the screen does it.
    void listen_on(std::int32_t row)
    {
        // The cursor is set first because a capture is written to the row under it, not to a row
        // handed over with the event.
        h.front_end.options.cursor = row;
        bindings_activate(h.front_end, h.ui, row);
    }
    OptionsItemText row(std::int32_t r) { return bindings_item_text(h.front_end, r); }
    OptionsScreenState& s() { return h.front_end.options; }

    // The harness is destroyed before the handle its settings point to, and the folder goes last.
    qt_test::TempDir dir_;
    BrindleHandle handle;
    frontend_test::OptionsHarness h;
};

namespace {

// Page rows and profile actions are numbered separately: FORWARD is row 17 but action 16, and row
// 2 is action 9. Row 0 is the PLAYER choice.
constexpr std::int32_t kBindingsRowForward = 17;
constexpr std::int32_t kBindingsRowA = 1;
constexpr std::int32_t kBindingsRowMoveStick = 29;
constexpr std::int32_t kBindingsRowDefault = 35;
constexpr std::int32_t kBindingsForward = 16;

std::vector<std::int32_t> bindings_page_codes(const BindsProfile& profile, std::int32_t action)
{
    std::vector<std::int32_t> out;
    for (const ButtonBind& bind : profile.inputs_for_action(action))
        out.push_back(bind.code);
    return out;
}

} // namespace

// The value column shows keys and mouse buttons, the second column pad buttons. Several inputs for
// one action are joined by a slash, as in "3/UP".
TEST_F(BindingsPage, RowTexts)
{
    EXPECT_EQ(row(0).name, "PLAYER");
    EXPECT_EQ(row(0).value, "1");
    EXPECT_TRUE(row(0).arrows);
    const OptionsItemText forward = row(kBindingsRowForward);
    EXPECT_EQ(forward.name, "FORWARD");
    EXPECT_EQ(forward.value, "W");
    EXPECT_EQ(forward.second, "");
    EXPECT_FALSE(forward.arrows);
    EXPECT_EQ(forward.level, -1);
    EXPECT_EQ(forward.help,
              "Accept, then press the key, mouse button or pad button for it. Delete clears the keys, "
              "Shift+Delete or Y the pad buttons.");
    // Row 1 is A: Space in the key column, the pad's A in the pad column.
    EXPECT_EQ(row(kBindingsRowA).name, "JUMP");
    EXPECT_EQ(row(kBindingsRowA).icon, 3121);
    EXPECT_EQ(row(kBindingsRowA).value, "SPACE");
    EXPECT_EQ(row(kBindingsRowA).second, "A");
    // VIEW NEARER: the 3 key and the up arrow, then the pad's d-pad up.
    EXPECT_EQ(row(13).value, "3/UP");
    EXPECT_EQ(row(13).second, "UP");
    EXPECT_EQ(row(kBindingsRowMoveStick).name, "MOVE STICK");
    EXPECT_EQ(row(kBindingsRowMoveStick).value, "LS");
    EXPECT_EQ(row(kBindingsRowDefault).name, "DEFAULT");
    EXPECT_FALSE(row(kBindingsRowDefault).arrows);
    EXPECT_EQ(row(kBindingsRowDefault).help, "Put this player's bindings back as they were.");
    // A row number past the last row, 35, is treated as DEFAULT.
    EXPECT_EQ(row(40).name, "DEFAULT");
}

TEST_F(BindingsPage, CaptureAKey)
{
    listen_on(kBindingsRowForward);
    EXPECT_TRUE(s().listening);
    EXPECT_EQ(s().listen_countdown, 360);
    EXPECT_EQ(s().status, "Press a key, mouse button or pad button. Escape stops.");
    EXPECT_TRUE(key(SDL_SCANCODE_T));
    EXPECT_FALSE(s().listening);
    EXPECT_EQ(s().status, "Bound.");
    EXPECT_EQ(s().input_cooldown, 20);
    EXPECT_EQ(h.cues(), std::vector<int>{5});
    EXPECT_EQ(row(kBindingsRowForward).value, "T");
    // Letters are numbered from A as 0, so T is 19. The expected list has one entry, so the
    // earlier W is gone from the file too.
    EXPECT_EQ(bindings_page_codes(stored(1), kBindingsForward), std::vector<std::int32_t>{19});
}

// One input may drive several actions. Binding it takes it from none of them; the status line only
// names the others.
TEST_F(BindingsPage, ConflictsAreNamedInPageOrder)
{
    // The up arrow also brings the view nearer (row 13).
    listen_on(kBindingsRowForward);
    key(SDL_SCANCODE_UP);
    EXPECT_EQ(s().status, "Bound. It also does: VIEW NEARER.");
    // The left button fires the left arm (row 6); it replaces the key.
    listen_on(kBindingsRowForward);
    mouse(SDL_BUTTON_LEFT);
    EXPECT_EQ(s().status, "Bound. It also does: LEFT ARM.");
    EXPECT_EQ(row(kBindingsRowForward).value, "L CLICK");
    // Space drives JUMP; bound to AIM UP and then DASH, DASH's capture names both.
    listen_on(22);
    key(SDL_SCANCODE_SPACE);
    EXPECT_EQ(s().status, "Bound. It also does: JUMP.");
    // AIM UP got Space later than JUMP, and the names come by row: JUMP is row 1 and AIM UP row
    // 22.
    listen_on(9);
    key(SDL_SCANCODE_SPACE);
    EXPECT_EQ(s().status, "Bound. It also does: JUMP, AIM UP.");
}

TEST_F(BindingsPage, APadButtonReplacesThePadColumn)
{
    // A copy of the profile is changed and stored back. It adds the pad's B to the JUMP row, so
    // the capture below has two pad buttons to replace.
    BindsProfile two = *brindle_find_binds_profile(&handle, 1);
    two.add_button(112, 8);
    ASSERT_TRUE(brindle_store_binds_profile(&handle, two));
    EXPECT_EQ(row(kBindingsRowA).second, "A/B");
    listen_on(kBindingsRowA);
    EXPECT_TRUE(pad(SDL_GAMEPAD_BUTTON_NORTH));
    EXPECT_EQ(row(kBindingsRowA).second, "Y");
    // A capture replaces only its own column, so the key survives.
    EXPECT_EQ(row(kBindingsRowA).value, "SPACE");
    EXPECT_EQ(s().status, "Bound. It also does: LEFT BACKPACK.");
}

// While listening, a key repeat and the wheel are taken without binding anything, so they cannot
// act elsewhere. Releases and pointer movement are left for others, and none of the four ends the
// listening.
TEST_F(BindingsPage, WhatListeningTakesAndWhatItLeaves)
{
    listen_on(kBindingsRowForward);
    EXPECT_TRUE(key(SDL_SCANCODE_T, SDL_KMOD_NONE, true));
    SDL_Event wheel{};
    wheel.type = SDL_EVENT_MOUSE_WHEEL;
    EXPECT_TRUE(send(wheel));
    SDL_Event up{};
    up.type = SDL_EVENT_KEY_UP;
    up.key.scancode = SDL_SCANCODE_T;
    EXPECT_FALSE(send(up));
    SDL_Event motion{};
    motion.type = SDL_EVENT_MOUSE_MOTION;
    EXPECT_FALSE(send(motion));
    EXPECT_TRUE(s().listening);
    EXPECT_EQ(row(kBindingsRowForward).value, "W");

    EXPECT_TRUE(key(SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(s().listening);
    EXPECT_EQ(s().status, "");
    EXPECT_EQ(s().input_cooldown, 20);
    // Escape ends the listening with the cue 3 and leaves the binding alone, so Escape itself
    // cannot be captured.
    EXPECT_EQ(h.cues(), std::vector<int>{3});
    EXPECT_EQ(row(kBindingsRowForward).value, "W");

    // Delete is captured while listening.
    listen_on(kBindingsRowForward);
    EXPECT_TRUE(key(SDL_SCANCODE_DELETE));
    EXPECT_EQ(row(kBindingsRowForward).value, "DELETE");

    // An input without a game key number.
    s().input_cooldown = 0;
    listen_on(kBindingsRowForward);
    EXPECT_TRUE(key(SDL_SCANCODE_F13));
    EXPECT_FALSE(s().listening);
    EXPECT_EQ(s().status, "That can't be bound.");
    EXPECT_EQ(s().input_cooldown, 0);
    EXPECT_EQ(h.cues(), std::vector<int>{3});
    listen_on(kBindingsRowForward);
    mouse(6);
    EXPECT_EQ(s().status, "That can't be bound.");
    listen_on(kBindingsRowForward);
    pad(21);
    EXPECT_EQ(s().status, "That can't be bound.");
    EXPECT_EQ(row(kBindingsRowForward).value, "DELETE");
}

TEST_F(BindingsPage, ListeningTimesOut)
{
    listen_on(kBindingsRowForward);
    // The countdown starts at 360: after 359 steps one is left, and the next step ends the
    // listening.
    for (int i = 0; i < 359; ++i)
        h.step();
    EXPECT_TRUE(s().listening);
    h.step();
    EXPECT_FALSE(s().listening);
    EXPECT_EQ(s().status, "Stopped listening.");
}

// These shortcuts work only while the page is not listening; during a capture Delete and Y are
// ordinary inputs to bind.
TEST_F(BindingsPage, ClearsByDeleteShiftDeleteAndY)
{
    s().cursor = kBindingsRowA;
    EXPECT_TRUE(key(SDL_SCANCODE_DELETE, SDL_KMOD_LSHIFT));
    EXPECT_EQ(s().status, "The pad buttons are cleared.");
    EXPECT_EQ(h.cues(), std::vector<int>{3});
    EXPECT_EQ(row(kBindingsRowA).second, "");
    EXPECT_EQ(row(kBindingsRowA).value, "SPACE");
    EXPECT_TRUE(key(SDL_SCANCODE_DELETE));
    EXPECT_EQ(s().status, "The keys are cleared.");
    EXPECT_EQ(row(kBindingsRowA).value, "");

    s().cursor = 2; // B: the pad's B, mouse X2 and R
    EXPECT_TRUE(pad(SDL_GAMEPAD_BUTTON_NORTH));
    EXPECT_EQ(row(2).second, "");
    EXPECT_EQ(row(2).value, "MOUSE 5/R");
    // Only the pad button is gone: 110 is the mouse button and 17 the R key, in their stored
    // order.
    EXPECT_EQ(bindings_page_codes(stored(1), 9), (std::vector<std::int32_t>{110, 17}));

    // The analog rows: Delete clears, the status line stays; Y is not taken.
    s().cursor = kBindingsRowMoveStick;
    s().status = "kept";
    EXPECT_TRUE(key(SDL_SCANCODE_DELETE, SDL_KMOD_RSHIFT));
    EXPECT_EQ(row(kBindingsRowMoveStick).value, "NONE");
    EXPECT_EQ(s().status, "kept");
    EXPECT_EQ(h.cues(), std::vector<int>{3});
    EXPECT_FALSE(pad(SDL_GAMEPAD_BUTTON_NORTH));
    // The PLAYER and DEFAULT rows have no binding to clear, so both events are left for others.
    for (const std::int32_t r : {0, kBindingsRowDefault}) {
        s().cursor = r;
        EXPECT_FALSE(key(SDL_SCANCODE_DELETE)) << r;
        EXPECT_FALSE(pad(SDL_GAMEPAD_BUTTON_NORTH)) << r;
    }
    s().cursor = kBindingsRowForward;
    // A held Delete is not taken again, and without focus on the items the key does nothing here.
    EXPECT_FALSE(key(SDL_SCANCODE_DELETE, SDL_KMOD_NONE, true));
    s().items_focus = false;
    EXPECT_FALSE(key(SDL_SCANCODE_DELETE));
    EXPECT_EQ(row(kBindingsRowForward).value, "W");
}

TEST_F(BindingsPage, DefaultPutsTheDefaultsBack)
{
    listen_on(kBindingsRowForward);
    key(SDL_SCANCODE_T);
    s().cursor = kBindingsRowMoveStick;
    key(SDL_SCANCODE_DELETE);
    listen_on(kBindingsRowDefault);
    EXPECT_EQ(s().status, "Every binding is back as it was.");
    const BindsProfile back = stored(1);
    // Profile 100 holds the built-in defaults that DEFAULT copies from.
    const BindsProfile defaults = stored(100);
    EXPECT_EQ(back.name, "Player 1");
    BindsProfile same = back;
    // The player's profile keeps its own id and name, so both are made equal and the comparison is
    // about the bindings.
    same.id = 100;
    same.name = defaults.name;
    EXPECT_TRUE(identical_binds_profiles(same, defaults));
    EXPECT_EQ(row(kBindingsRowMoveStick).value, "LS");

    // A player without a profile gets one.
    s().bindings_player = 2;
    ASSERT_EQ(brindle_find_binds_profile(&handle, 3), nullptr);
    listen_on(kBindingsRowDefault);
    EXPECT_EQ(stored(3).name, "Player 3");
    EXPECT_EQ(stored(3).button_binds().size(), defaults.button_binds().size());
}

// A player without a profile uses player 1's bindings, and the first change creates a separate
// profile. The help text of row 0 shows which of the two applies.
TEST_F(BindingsPage, PlayersTwoToFourSaveTheirOwn)
{
    qt_test::FileWriteCounter writes(binds_folder(), std::string(kBindsProfilesFileName));
    for (std::int32_t player = 1; player < 4; ++player) {
        s().bindings_player = player;
        EXPECT_EQ(row(0).help, "Player " + std::to_string(player + 1) +
                                   " plays with player 1's bindings until one is changed here.");
        // Empties the counter, so the count below belongs to this capture alone: one binding must
        // cost exactly one write.
        writes.take();
        listen_on(kBindingsRowForward);
        // Players 1 to 3 get F6 to F8, which are the key numbers 41 to 43.
        key(static_cast<SDL_Scancode>(SDL_SCANCODE_F5 + player));
        EXPECT_EQ(s().status, "Bound.") << player;
        EXPECT_EQ(writes.take(), 1) << player;
        EXPECT_EQ(bindings_page_codes(stored(player + 1), kBindingsForward),
                  std::vector<std::int32_t>{40 + player});
        EXPECT_EQ(stored(player + 1).name, "Player " + std::to_string(player + 1));
        EXPECT_EQ(row(0).help, "Player " + std::to_string(player + 1) + "'s own bindings, for VS.");
    }
    // Player 1 still has W, number 22, so the others changed copies and not the shared profile.
    EXPECT_EQ(bindings_page_codes(stored(1), kBindingsForward), std::vector<std::int32_t>{22});
    // Through left and right on the PLAYER row.
    s().bindings_player = 3;
    EXPECT_TRUE(bindings_adjust(h.front_end, 0, 1));
    // Stepping right from the last player wraps round to the first.
    EXPECT_EQ(s().bindings_player, 0);
    EXPECT_FALSE(bindings_adjust(h.front_end, kBindingsRowForward, 1));
    EXPECT_FALSE(bindings_adjust(h.front_end, kBindingsRowDefault, -1));
    EXPECT_TRUE(bindings_adjust(h.front_end, kBindingsRowMoveStick, 1));
    EXPECT_EQ(row(kBindingsRowMoveStick).value, "RS");
}

// Every game key number's input, captured, binds that number.
TEST_F(BindingsPage, EveryGameKeyNumberCapturesBackToItself)
{
    for (std::int32_t number = 0; number < 132; ++number) {
        DecodedInput input;
        ASSERT_TRUE(decode_bind(number, input)) << number;
        EXPECT_EQ(game_key_number(input.kind, input.code), number);
        // The capture is called directly, without listening, and lands on the cursor's row; row 26
        // is action 25.
        s().cursor = 26;
        binding_capture(h.front_end, h.ui, input.kind, input.code);
        const std::vector<std::int32_t> codes =
            bindings_page_codes(*brindle_find_binds_profile(&handle, 1), 25);
        // Each capture replaces its own column, so at most one key or mouse button and one pad
        // button remain, however many numbers were tried.
        EXPECT_LE(codes.size(), 2u) << number;
        EXPECT_NE(std::find(codes.begin(), codes.end(), number), codes.end()) << number;
    }
}

// A store that fails, the binds file's name being a folder, is reported as such.
TEST_F(BindingsPage, AFailedStoreSaysSo)
{
    std::filesystem::path file = binds_profiles_file_path(binds_folder());
    std::filesystem::remove(file);
    // Something inside the folder keeps it from being replaced as an empty one could be, so saving
    // under this name must fail.
    std::filesystem::create_directories(file / "taken");
    listen_on(kBindingsRowForward);
    key(SDL_SCANCODE_T);
    EXPECT_EQ(s().status, "The binding could not be saved.");
    EXPECT_EQ(h.cues(), std::vector<int>{3});
    s().cursor = kBindingsRowA;
    key(SDL_SCANCODE_DELETE);
    EXPECT_EQ(s().status, "The binding could not be saved.");
    listen_on(kBindingsRowDefault);
    EXPECT_EQ(s().status, "The bindings could not be saved.");
}

// Without a framework the rows still give texts, empty or NONE. A capture reports that it could
// not be saved, while DEFAULT leaves the status line untouched.
TEST_F(BindingsPage, WithoutAFrameworkNothingIsSaid)
{
    h.settings.framework = nullptr;
    EXPECT_EQ(row(kBindingsRowForward).value, "");
    EXPECT_EQ(row(kBindingsRowMoveStick).value, "NONE");
    listen_on(kBindingsRowForward);
    key(SDL_SCANCODE_T);
    EXPECT_EQ(s().status, "The binding could not be saved.");
    // Emptied so that the capture's message cannot be mistaken for one from DEFAULT.
    s().status.clear();
    listen_on(kBindingsRowDefault);
    EXPECT_EQ(s().status, "");
}

// The page's own key events play their cues but leave the current row's pulse running:
// only the screen's accept and moves restart it.
TEST_F(BindingsPage, PageEventsKeepThePulseRunning)
{
    // The two values differ on purpose: a restart that copied the tick into pulse_base would show
    // up as a change from 123.
    h.ui.tick = 500;
    h.ui.pulse_base = 123;
    listen_on(kBindingsRowForward);
    key(SDL_SCANCODE_T); // bound
    EXPECT_EQ(h.ui.pulse_base, 123) << "capture";
    listen_on(kBindingsRowForward);
    key(SDL_SCANCODE_F13); // refused
    EXPECT_EQ(h.ui.pulse_base, 123) << "refused capture";
    listen_on(kBindingsRowForward);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(h.ui.pulse_base, 123) << "escape";
    s().cursor = kBindingsRowA;
    key(SDL_SCANCODE_DELETE);
    EXPECT_EQ(h.ui.pulse_base, 123) << "clear";
    s().cursor = kBindingsRowMoveStick;
    key(SDL_SCANCODE_DELETE);
    EXPECT_EQ(h.ui.pulse_base, 123) << "analog clear";
    EXPECT_EQ(row(kBindingsRowMoveStick).value, "NONE");
}
