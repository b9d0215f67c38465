// Gamepads coming and going, with SDL's virtual joysticks standing in for pads.

#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <string>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/api/input_code.h"
#include "brindle/core/brindle_context.h"
#include "brindle/input/list_controllers.h"
#include "brindle/support/data_folder.h"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Captured output is compared as a whole, so an extra or repeated line fails a test as surely as a
// missing one.
std::string added_line(SDL_JoystickID id)
{
    return "[input] Gamepad added and opened (device " + std::to_string(id) + ")\n";
}

// The device and the instance are the same SDL id here, so it is printed twice.
std::string removed_line(SDL_JoystickID id)
{
    return "[input] Gamepad removed (device " + std::to_string(id) + ", instance " + std::to_string(id) +
           ")\n";
}

// Keyboard and mouse come first, both with device 0, and the pads follow in the order given. The
// comparisons depend on that order.
std::vector<InputSource> sources(std::initializer_list<SDL_JoystickID> pads)
{
    std::vector<InputSource> list{{0, 0}, {1, 0}};
    for (const SDL_JoystickID id : pads)
        list.push_back({2, static_cast<std::int32_t>(id)});
    return list;
}

InputSource pad_source(SDL_JoystickID id)
{
    return {2, static_cast<std::int32_t>(id)};
}

// Runs a framework handle against virtual joysticks. A test attaches or detaches pads, which
// queues SDL events, and the framework learns of them when pump delivers those events or when it
// scans for devices itself. Keeping the two routes apart lets a test choose which one is at work.
class InputSources : public brindle_test::DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_GAMEPAD)) << SDL_GetError();
        // Events left over from an earlier test would otherwise reach the new handle and add log
        // lines.
        SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
        brindle_create(&handle);
    }
    void TearDown() override
    {
        // The old handle goes first, while the joysticks and SDL's gamepad support are still there
        // for anything it holds.
        handle = BrindleHandle{};
        for (const SDL_JoystickID id : attached)
            SDL_DetachVirtualJoystick(id);
        // Detaching has just queued removed events, which must not leak into the next test.
        SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
        SDL_QuitSubSystem(SDL_INIT_GAMEPAD);
        DataFolderTest::TearDown();
    }

    BrindleContext& context() { return brindle_context(&handle); }
    std::vector<InputSource>& player_inputs(std::size_t i) { return context().session.players[i].inputs; }

    // The type decides whether SDL treats the joystick as a gamepad. The id is recorded so that
    // TearDown can detach it even when a test stops early.
    SDL_JoystickID attach(const char* name, SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMEPAD)
    {
        SDL_VirtualJoystickDesc desc;
        // Clears the description and sets its version, so it has to come before the fields are
        // filled in.
        SDL_INIT_INTERFACE(&desc);
        desc.type = static_cast<Uint16>(type);
        desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
        desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
        desc.name = name;
        const SDL_JoystickID id = SDL_AttachVirtualJoystick(&desc);
        // An ASSERT would not compile here, as it returns without a value and this function
        // returns the id.
        EXPECT_NE(id, 0u) << SDL_GetError();
        attached.push_back(id);
        return id;
    }
    void detach(SDL_JoystickID id)
    {
        SDL_DetachVirtualJoystick(id);
        // Forgets the id, so TearDown does not detach it a second time.
        std::erase(attached, id);
    }
    // Hands every queued SDL event to the framework, as the game's loop does.
    void pump()
    {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            brindle_handle_event(&handle, &event);
    }
    // Detection as at start-up, with the queued added events of the pads present then.
    void start_up()
    {
        // The scan comes first and opens the pads that are present. Their added events are still
        // queued and arrive afterwards for pads that are already open.
        context().refresh_players();
        pump();
    }

    BrindleHandle handle;
    std::vector<SDL_JoystickID> attached;
};

TEST_F(InputSources, PadPresentAtStartUpIsOpenedOnce)
{
    const SDL_JoystickID id = attach("Pad One");
    CaptureStderr();
    start_up();
    // The single added line shows that the queued event did not open the pad again. The 3 sources
    // are the keyboard, the mouse and the pad.
    EXPECT_EQ(GetCapturedStderr(), added_line(id) + "[input] Detected 3 input sources (1 gamepads)\n");
    EXPECT_EQ(context().input_devices.sources, sources({id}));
    EXPECT_EQ(context().input_devices.open_gamepads.size(), 1u);
    // Player zero starts with the keyboard and the first pad; the mouse is a source but is not
    // among the player's inputs.
    EXPECT_EQ(player_inputs(0), (std::vector<InputSource>{{0, 0}, pad_source(id)}));

    CaptureStderr();
    // Another added event for an open pad must change nothing and log nothing.
    context().on_gamepad_added(static_cast<std::int32_t>(id));
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(context().input_devices.sources, sources({id}));
    EXPECT_EQ(context().input_devices.open_gamepads.size(), 1u);
}

TEST_F(InputSources, NoPadAtStartUp)
{
    CaptureStderr();
    start_up();
    EXPECT_EQ(GetCapturedStderr(), "[input] Detected 2 input sources (0 gamepads)\n");
    EXPECT_EQ(context().input_devices.sources, sources({}));
    EXPECT_TRUE(context().input_devices.open_gamepads.empty());
    EXPECT_EQ(player_inputs(0), (std::vector<InputSource>{{0, 0}}));
}

TEST_F(InputSources, PadsPluggedLaterGoToAPadlessPlayerZeroOnlyOnce)
{
    // Runs before the capture begins, so its "Detected" line stays out of the text compared below.
    start_up();
    CaptureStderr();
    const SDL_JoystickID first = attach("Pad One");
    pump();
    // Player zero already has a pad by now, so this one joins the sources and is given to nobody.
    const SDL_JoystickID second = attach("Pad Two");
    pump();
    EXPECT_EQ(GetCapturedStderr(), added_line(first) + added_line(second));
    EXPECT_EQ(player_inputs(0), (std::vector<InputSource>{{0, 0}, pad_source(first)}));
    EXPECT_EQ(context().input_devices.sources, sources({first, second}));
    EXPECT_EQ(list_controllers(handle),
              (std::vector<ControllerInfo>{{static_cast<std::int32_t>(first), "Pad One"},
                                           {static_cast<std::int32_t>(second), "Pad Two"}}));
}

TEST_F(InputSources, UnpluggingLeavesEveryListAndNamesDeviceAndInstance)
{
    const SDL_JoystickID id = attach("Pad One");
    start_up();
    CaptureStderr();
    detach(id);
    // Nothing changes in the framework until the removed event is delivered. It then clears the
    // pad from the player, the sources and the open pads together.
    pump();
    EXPECT_EQ(GetCapturedStderr(), removed_line(id));
    EXPECT_EQ(player_inputs(0), (std::vector<InputSource>{{0, 0}}));
    EXPECT_EQ(context().input_devices.sources, sources({}));
    EXPECT_TRUE(context().input_devices.open_gamepads.empty());

    // A second removed event for the same id finds nothing and says nothing.
    CaptureStderr();
    context().on_gamepad_removed(static_cast<std::int32_t>(id));
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST_F(InputSources, AnUnpluggedPadIsNotReplacedUntilTheNextPlug)
{
    const SDL_JoystickID first = attach("Pad One");
    const SDL_JoystickID second = attach("Pad Two");
    start_up();
    ASSERT_EQ(player_inputs(0), (std::vector<InputSource>{{0, 0}, pad_source(first)}));
    detach(first);
    pump();
    // The second pad is still open, but removal does not hand it over. Player zero stays without a
    // pad until another one is plugged in.
    EXPECT_EQ(player_inputs(0), (std::vector<InputSource>{{0, 0}}));
    EXPECT_EQ(context().input_devices.sources, sources({second}));
    const SDL_JoystickID third = attach("Pad Three");
    pump();
    // The newly plugged pad goes to player zero, ahead of the second one that was there all along.
    EXPECT_EQ(player_inputs(0), (std::vector<InputSource>{{0, 0}, pad_source(third)}));
}

TEST_F(InputSources, RescanGivesAPadlessPlayerZeroTheFirstOpenPad)
{
    const SDL_JoystickID first = attach("Pad One");
    const SDL_JoystickID second = attach("Pad Two");
    start_up();
    detach(first);
    pump();
    ASSERT_EQ(player_inputs(0), (std::vector<InputSource>{{0, 0}}));
    // A rescan does what removal does not: it gives a player zero without a pad the first one that
    // is open.
    brindle_refresh_input_sources(&handle);
    EXPECT_EQ(player_inputs(0), (std::vector<InputSource>{{0, 0}, pad_source(second)}));
}

TEST_F(InputSources, JoystickThatIsNoGamepadIsIgnored)
{
    start_up();
    CaptureStderr();
    const SDL_JoystickID id = attach("Wheel", SDL_JOYSTICK_TYPE_WHEEL);
    // Called directly so that the check does not depend on SDL sending a gamepad event for a
    // wheel. The framework has to turn the id down itself, and without a log line.
    context().on_gamepad_added(static_cast<std::int32_t>(id));
    pump();
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(context().input_devices.sources, sources({}));
}

TEST_F(InputSources, ControllersAreSortedByIdAndUnnamedOnesAreUnknown)
{
    const SDL_JoystickID named = attach("Pad One");
    // The empty name must come out as "Unknown controller" rather than as a blank entry.
    const SDL_JoystickID unnamed = attach("");
    start_up();
    EXPECT_EQ(list_controllers(handle),
              (std::vector<ControllerInfo>{{static_cast<std::int32_t>(named), "Pad One"},
                                           {static_cast<std::int32_t>(unnamed), "Unknown controller"}}));
}

TEST_F(InputSources, RescanWithTheSamePadsReopensEachWithoutARefreshLine)
{
    const SDL_JoystickID first = attach("Pad One");
    const SDL_JoystickID second = attach("Pad Two");
    start_up();
    CaptureStderr();
    brindle_refresh_input_sources(&handle);
    // A rescan opens each pad anew, hence the added lines for pads that were known before. The
    // refresh line stays away because the number of pads is still 2.
    EXPECT_EQ(GetCapturedStderr(), added_line(first) + added_line(second));
    EXPECT_EQ(context().input_devices.sources, sources({first, second}));
    EXPECT_EQ(player_inputs(0), (std::vector<InputSource>{{0, 0}, pad_source(first)}));
}

TEST_F(InputSources, RescanDropsAPadThatWentWithoutAnEvent)
{
    const SDL_JoystickID first = attach("Pad One");
    const SDL_JoystickID second = attach("Pad Two");
    start_up();
    // The removed event stays in SDL's queue until TearDown flushes it, so the rescan has to find
    // out from SDL which pads are left.
    detach(first); // no events pumped: the framework never hears of it
    CaptureStderr();
    brindle_refresh_input_sources(&handle);
    // The pad that went gets no removed line; the count from 2 to 1 is the one trace of it in the
    // log.
    EXPECT_EQ(GetCapturedStderr(), added_line(second) + "[input] Input sources refreshed: 2 -> 1 gamepads\n");
    // Player zero had the lost pad and receives the remaining one in the same rescan.
    EXPECT_EQ(player_inputs(0), (std::vector<InputSource>{{0, 0}, pad_source(second)}));
    EXPECT_EQ(context().input_devices.sources, sources({second}));
}

} // namespace

namespace {

TEST_F(InputSources, SamplingReadsEveryOpenPad)
{
    const SDL_JoystickID first = attach("Pad One");
    const SDL_JoystickID second = attach("Pad Two");
    start_up();
    // SDL returns a joystick here only if it is already open, so a null result would mean that the
    // framework had not opened the pad.
    SDL_Joystick* joystick = SDL_GetJoystickFromID(second);
    ASSERT_NE(joystick, nullptr);
    ASSERT_TRUE(SDL_SetJoystickVirtualAxis(joystick, SDL_GAMEPAD_AXIS_LEFTX, -32768));
    ASSERT_TRUE(SDL_SetJoystickVirtualAxis(joystick, SDL_GAMEPAD_AXIS_RIGHTY, 16384));
    ASSERT_TRUE(SDL_SetJoystickVirtualButton(joystick, SDL_GAMEPAD_BUTTON_SOUTH, true));
    // SDL applies virtual axis and button values at its next joystick update, so the update has to
    // come before the sample.
    SDL_UpdateJoysticks();
    brindle_sample_input(&handle);

    const std::vector<GamepadState>& pads = context().input_devices.snapshot.gamepads;
    ASSERT_EQ(pads.size(), 2u);
    EXPECT_EQ(pads[0].device_id, static_cast<std::int32_t>(first));
    EXPECT_EQ(pads[1].device_id, static_cast<std::int32_t>(second));
    EXPECT_EQ(pads[0].axes[0], 0.0f);
    // Axis values are divided by 32767 and not clamped, so the lowest raw value lands just below
    // -1.
    EXPECT_EQ(pads[1].axes[0], -32768.0f / 32767.0f);
    EXPECT_EQ(pads[1].axes[3], 16384.0f / 32767.0f);
    EXPECT_EQ(pads[1].buttons[0], 1);
    EXPECT_EQ(pads[0].buttons[0], 0);
    // The code accepts any pad, so the source device alone tells the two queries apart.
    EXPECT_TRUE(context().input_down(static_cast<std::int32_t>(make_input_code(2, -1, 0)), 2,
                                     static_cast<std::int32_t>(second)));
    EXPECT_FALSE(context().input_down(static_cast<std::int32_t>(make_input_code(2, -1, 0)), 2,
                                      static_cast<std::int32_t>(first)));

    // An unplugged pad leaves the next sample.
    detach(first);
    // The pad leaves the open list when its removed event is handled, and the next sample then
    // holds one state instead of two.
    pump();
    brindle_sample_input(&handle);
    ASSERT_EQ(context().input_devices.snapshot.gamepads.size(), 1u);
    EXPECT_EQ(context().input_devices.snapshot.gamepads[0].device_id, static_cast<std::int32_t>(second));
}

} // namespace
