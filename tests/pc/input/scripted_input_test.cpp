/*
 * Runs the input scripts held in environment variables against virtual SDL pads and the SDL event
 * queue. A test sets the variables, attaches pads, injects update numbers and then looks at the
 * gamepads or the queued events. The environment, the list of virtual pads and SDL itself are
 * shared by the whole process, so the fixture resets them around each test. Injecting sets a pad's
 * raw axes and buttons; SDL_PumpEvents has to run before a gamepad shows them.
 */
#include "pc/input/scripted_input.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include <gtest/gtest.h>

#include "pc/pads/pad_state.h"
#include "pc/pads/virtual_pads.h"

namespace {

// Cleared before and after each test, so that a script set in the shell or left by another test
// can't add input. A variable that a new test sets belongs in this list too.
constexpr const char* kVariables[] = {
    "GRAVELSTORM_PADS",        "GRAVELSTORM_MOUSE_MOVE", "GRAVELSTORM_MOUSE_WHEEL",
    "GRAVELSTORM_MOUSE_CLICK", "GRAVELSTORM_KEY_PRESS",  "GRAVELSTORM_TEXT",
    "GRAVELSTORM_PAD_UNPLUG",  "GRAVELSTORM_PAD_SPIN",   "GRAVELSTORM_PAD_PRESS",
};

class ScriptedInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* v : kVariables)
            unsetenv(v);
        ASSERT_TRUE(SDL_Init(SDL_INIT_GAMEPAD)) << SDL_GetError();
    }
    void TearDown() override
    {
        for (SDL_Gamepad* pad : gamepads)
            SDL_CloseGamepad(pad);
        // Pads that were pulled out leave a null entry. The id is read before the close, since the
        // pointer can't be used after it, and detaching needs the id.
        for (SDL_Joystick*& pad : virtual_pad_list()) {
            if (pad == nullptr)
                continue;
            const SDL_JoystickID id = SDL_GetJoystickID(pad);
            SDL_CloseJoystick(pad);
            SDL_DetachVirtualJoystick(id);
        }
        virtual_pad_list().clear();
        for (const char* v : kVariables)
            unsetenv(v);
        SDL_Quit();
    }
    // The count has to be in the environment before the pads are attached. The printed lines are
    // caught and dropped to keep them out of the test's output.
    void attach(const char* count)
    {
        setenv("GRAVELSTORM_PADS", count, 1);
        testing::internal::CaptureStdout();
        virtual_pads_attach();
        testing::internal::GetCapturedStdout();
    }
    // Opens the virtual joystick a second time, as a gamepad, so that buttons and axes can be read
    // by their gamepad names. The number is the pad's place in the list.
    SDL_Gamepad* gamepad(int number)
    {
        SDL_Gamepad* pad = SDL_OpenGamepad(SDL_GetJoystickID(virtual_pad_list()[std::size_t(number)]));
        gamepads.push_back(pad);
        return pad;
    }
    // Everything waiting in the queue of the given type, drained.
    std::vector<SDL_Event> drain(Uint32 type)
    {
        // Events of other types are taken out and thrown away too, so drain(0) serves to empty the
        // queue.
        std::vector<SDL_Event> out;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == type)
                out.push_back(e);
        }
        return out;
    }

    std::vector<SDL_Gamepad*> gamepads;
};

// Reads just the controls that the stream test's script uses: up, A, B, the left trigger and the
// left stick's x. A control added to that script must be added here, or both runs will agree
// without showing it.
PadReading read_pad(SDL_Gamepad* pad)
{
    PadReading r;
    r.connected = 1;
    if (SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_DPAD_UP))
        r.buttons |= kPadUp;
    r.analog[0] = SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_SOUTH) ? 255 : 0;
    r.analog[1] = SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_EAST) ? 255 : 0;
    r.analog[6] = SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFT_TRIGGER) > 0 ? 255 : 0;
    r.left_x = SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTX);
    return r;
}

// The pad records of a run of frames, each running the given number of updates; every
// update injects what is due and reads the pad.
std::vector<std::string> pad_stream(SDL_Gamepad* pad, int updates_per_frame, int total)
{
    std::vector<std::string> stream;
    PadState state;
    std::int32_t last = -1;
    for (int u = 0; u < total;) {
        // Both loops advance u, so 15 updates make 15 frames of one or 5 frames of three, and a
        // total that doesn't divide evenly ends in a shorter frame.
        for (int k = 0; k < updates_per_frame && u < total; ++k, ++u) {
            scripted_input_catch_up(&last, u);
            SDL_PumpEvents();
            pad_state_from_device(state, read_pad(pad), 60);
            // The whole record is kept as bytes, so a difference in any field shows when two
            // streams are compared.
            stream.push_back(std::string(reinterpret_cast<const char*>(&state), sizeof state));
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    return stream;
}

TEST_F(ScriptedInput, SlowFramesGiveTheSamePadStream)
{
    attach("1");
    // An entry is update, pad, control and length: 2:0:a:3 holds A on pad 0 at updates 2, 3 and 4.
    setenv("GRAVELSTORM_PAD_PRESS", "2:0:a:3,4:0:b:1,7:0:up:1,9:0:lt:2,10:0:lx+:1", 1);
    SDL_Gamepad* pad = gamepad(0);
    const std::vector<std::string> one = pad_stream(pad, 1, 15);
    // The second run starts from a fresh SDL and fresh pads, so nothing carries over from the
    // first. Clearing also removes the variables, which is why the script is set again.
    TearDown();
    SetUp();
    attach("1");
    setenv("GRAVELSTORM_PAD_PRESS", "2:0:a:3,4:0:b:1,7:0:up:1,9:0:lt:2,10:0:lx+:1", 1);
    const std::vector<std::string> three = pad_stream(gamepad(0), 3, 15);
    ASSERT_EQ(one.size(), three.size());
    for (std::size_t u = 0; u < one.size(); ++u)
        EXPECT_EQ(one[u], three[u]) << "update " << u;
    PadState at4;
    PadState at5;
    std::memcpy(&at4, one[4].data(), sizeof at4);
    std::memcpy(&at5, one[5].data(), sizeof at5);
    EXPECT_EQ(at4.held, kPadA | kPadB); // A from 2 up to 5, B from 4 up to 5
    EXPECT_EQ(at5.held, 0);
    EXPECT_EQ(at5.released, kPadA | kPadB);
}

TEST_F(ScriptedInput, CatchingUpInjectsEveryUpdate)
{
    attach("1");
    SDL_Gamepad* pad = gamepad(0);
    setenv("GRAVELSTORM_PAD_PRESS", "2:0:a:1", 1);
    setenv("GRAVELSTORM_TEXT", "1:one,3:three,9:later", 1);
    drain(0);
    // Nothing has been injected yet, so the one call below covers updates 0 to 5. The texts due at
    // 1 and 3 must both come out, and the one due at 9 must not.
    std::int32_t last = -1;
    scripted_input_catch_up(&last, 5);
    EXPECT_EQ(last, 5);
    SDL_PumpEvents();
    EXPECT_FALSE(SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_SOUTH)); // pressed at 2, released at 3
    const auto texts = drain(SDL_EVENT_TEXT_INPUT);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_STREQ(texts[0].text.text, "one");
    EXPECT_STREQ(texts[1].text.text, "three");
    // last already equals 5, so a repeated call has nothing to inject and no text comes twice.
    scripted_input_catch_up(&last, 5);
    EXPECT_TRUE(drain(SDL_EVENT_TEXT_INPUT).empty());
}

TEST_F(ScriptedInput, PadCountIsCapped)
{
    struct Case {
        const char* value;
        std::size_t pads;
    };
    // At most four pads; a negative count or a word gives none.
    for (const Case c : {Case{"9", 4}, Case{"2", 2}, Case{"0", 0}, Case{"-3", 0}, Case{"pads", 0}}) {
        attach(c.value);
        EXPECT_EQ(virtual_pad_list().size(), c.pads) << c.value;
        TearDown();
        SetUp();
    }
}

TEST_F(ScriptedInput, PressHoldsForItsLength)
{
    attach("1");
    SDL_Gamepad* pad = gamepad(0);
    // The unknown control must be passed over without losing the entry after it, and an entry
    // without a length is held for one update.
    setenv("GRAVELSTORM_PAD_PRESS", "100:0:a:3,100:0:nothing:1,100:0:rt", 1);
    std::vector<int> held;
    std::vector<int> trigger;
    for (int u = 98; u < 106; ++u) {
        scripted_input_inject(u);
        SDL_PumpEvents();
        if (SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_SOUTH))
            held.push_back(u);
        if (SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) > 0)
            trigger.push_back(u);
    }
    EXPECT_EQ(held, (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(trigger, (std::vector<int>{100}));
}

TEST_F(ScriptedInput, UnpluggedPadsKeepTheOthersNumbers)
{
    attach("3");
    SDL_Gamepad* third = gamepad(2);
    setenv("GRAVELSTORM_PAD_UNPLUG", "5:1", 1);
    // The press on pad 1 comes after that pad was pulled out and must do no harm. The press on pad
    // 2 must still reach the third pad, which works because the emptied place stays in the list.
    setenv("GRAVELSTORM_PAD_PRESS", "6:1:a:1,6:2:a:1", 1);
    testing::internal::CaptureStdout();
    scripted_input_inject(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "virtual pad 1: pulled out\n");
    EXPECT_EQ(virtual_pad_list()[1], nullptr);
    scripted_input_inject(5); // already out: nothing more
    scripted_input_inject(6);
    SDL_PumpEvents();
    EXPECT_TRUE(SDL_GetGamepadButton(third, SDL_GAMEPAD_BUTTON_SOUTH));
}

TEST_F(ScriptedInput, SpinDefaultsAndRest)
{
    attach("1");
    SDL_Gamepad* pad = gamepad(0);
    // Without the fourth field the spin starts with the left stick fully to the right.
    setenv("GRAVELSTORM_PAD_SPIN", "10:0:1", 1);
    scripted_input_inject(10);
    SDL_PumpEvents();
    EXPECT_EQ(SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTX), 32767);
    EXPECT_EQ(SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_RIGHTY), 0);
    SDL_Joystick* stick = virtual_pad_list()[0];
    // Read from the joystick, whose trigger axis uses the full signed range: pulled is 32767 and
    // released is -32767, while the gamepad view would show the released end as 0.
    EXPECT_EQ(SDL_GetJoystickAxis(stick, SDL_GAMEPAD_AXIS_LEFT_TRIGGER), 32767);
    scripted_input_inject(11);
    SDL_PumpEvents();
    EXPECT_EQ(SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_RIGHTX), 0);
    EXPECT_EQ(SDL_GetJoystickAxis(stick, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER), -32767);

    // The spin is still going at update 21, standing at the same diagonal as at 18, and is back in
    // the centre at 22. In SDL a negative y points up.
    setenv("GRAVELSTORM_PAD_SPIN", "10:0:8:1.0", 1);
    for (int u : {18, 21}) {
        scripted_input_inject(u);
        SDL_PumpEvents();
        EXPECT_EQ(SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTX), 23169) << u; // 0.7071 of full
        EXPECT_EQ(SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTY), -23169) << u;
    }
    scripted_input_inject(22);
    SDL_PumpEvents();
    EXPECT_EQ(SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTX), 0);
}

TEST_F(ScriptedInput, KeysMouseAndTextInListOrder)
{
    // The variables are set in another order than the one expected below, since the kinds come out
    // in a fixed order: mouse motion, click, keys, text. Within one variable the entries keep the
    // order in which they are written.
    setenv("GRAVELSTORM_KEY_PRESS", "4:Return,4:Space,5:Escape,4:NoSuchKey", 1);
    setenv("GRAVELSTORM_MOUSE_CLICK", "4:3", 1);
    setenv("GRAVELSTORM_TEXT", "4:hello,nocolon,,4:two words", 1);
    setenv("GRAVELSTORM_MOUSE_MOVE", "4:1.5:-2,4:7", 1);
    drain(0);
    scripted_input_inject(4);
    std::vector<std::string> seen;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_EVENT_KEY_DOWN:
            seen.push_back("down " + std::to_string(e.key.scancode));
            break;
        case SDL_EVENT_KEY_UP:
            seen.push_back("up " + std::to_string(e.key.scancode));
            break;
        case SDL_EVENT_MOUSE_BUTTON_DOWN:
            seen.push_back("click " + std::to_string(e.button.button));
            break;
        case SDL_EVENT_MOUSE_BUTTON_UP:
            seen.push_back("release " + std::to_string(e.button.button));
            break;
        case SDL_EVENT_TEXT_INPUT:
            seen.push_back(std::string("text ") + e.text.text);
            break;
        case SDL_EVENT_MOUSE_MOTION:
            seen.push_back("move " + std::to_string(e.motion.xrel) + " " + std::to_string(e.motion.yrel));
            break;
        default:
            break;
        }
    }
    // Return is scancode 40 and Space 44. A key name SDL doesn't know becomes scancode 0 and is
    // still sent. Escape is due at update 5, and the entries without a colon, empty or with just
    // one motion value send nothing.
    const std::vector<std::string> want = {
        "move 1.500000 -2.000000",
        "click 3",
        "release 3",
        "down 40",
        "up 40",
        "down 44",
        "up 44",
        "down 0",
        "up 0",
        "text hello",
        "text two words",
    };
    EXPECT_EQ(seen, want);
}

} // namespace
