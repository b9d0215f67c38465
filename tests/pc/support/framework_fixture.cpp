/*
 * Gives each test a framework instance of its own and virtual gamepads that SDL treats as attached
 * devices. SetUp moves the project paths to a temporary folder, starts SDL and creates the
 * framework; TearDown removes the pads, then shuts the framework down, quits SDL and resets the
 * paths. Each pad has a heap record, owned by pads_ and given to SDL as userdata, which leads the
 * static rumble callbacks back to the fixture and the pad's id.
 */
#include "pc/support/framework_fixture.h"

#include <SDL3/SDL.h>

#include "brindle/api/binds_profile.h"
#include "brindle/api/brindle_start_config.h"
#include "brindle/core/project_paths.h"

namespace pc_test {

void FrameworkTest::SetUp()
{
    BrindleStartConfig config;
    config.data_dir = (dir_ / "data").string();
    configure_project_paths(config);
    ASSERT_TRUE(SDL_Init(SDL_INIT_GAMEPAD)) << SDL_GetError();
    brindle_create(&handle);
}

void FrameworkTest::TearDown()
{
    for (PadUser* pad : pads_) {
        if (SDL_Gamepad* open = SDL_GetGamepadFromID(pad->id))
            SDL_CloseGamepad(open);
        SDL_DetachVirtualJoystick(pad->id);
        // Freed after the detach, since until then SDL can still pass the record to a rumble
        // callback.
        delete pad;
    }
    pads_.clear();
    brindle_shutdown(&handle);
    SDL_Quit();
    configure_project_paths(BrindleStartConfig{});
}

bool FrameworkTest::on_rumble(void* user, Uint16 low, Uint16 high)
{
    auto* pad = static_cast<PadUser*>(user);
    pad->test->rumble_log.push_back({pad->id, false, low, high});
    return true;
}

bool FrameworkTest::on_rumble_triggers(void* user, Uint16 left, Uint16 right)
{
    auto* pad = static_cast<PadUser*>(user);
    pad->test->rumble_log.push_back({pad->id, true, left, right});
    return true;
}

SDL_JoystickID FrameworkTest::attach_pad(bool trigger_rumble)
{
    auto* user = new PadUser{this, 0};
    SDL_VirtualJoystickDesc desc;
    // Clears the callbacks too, so RumbleTriggers stays null unless the test asks for it.
    SDL_INIT_INTERFACE(&desc);
    desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    desc.naxes = 6;
    desc.nbuttons = 26;
    desc.name = "Test pad";
    desc.userdata = user;
    desc.Rumble = on_rumble;
    if (trigger_rumble)
        desc.RumbleTriggers = on_rumble_triggers;
    user->id = SDL_AttachVirtualJoystick(&desc);
    EXPECT_NE(user->id, 0u) << SDL_GetError();
    pads_.push_back(user);
    return user->id;
}

void FrameworkTest::detach_pad(SDL_JoystickID id)
{
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if ((*it)->id != id)
            continue;
        if (SDL_Gamepad* open = SDL_GetGamepadFromID(id))
            SDL_CloseGamepad(open);
        SDL_DetachVirtualJoystick(id);
        delete *it;
        pads_.erase(it);
        // The erase made the iterator invalid, so the loop must not go on.
        return;
    }
}

void FrameworkTest::store_binds_profile(std::int32_t id)
{
    BindsProfile profile;
    profile.id = id;
    profile.name = "Player " + std::to_string(id);
    EXPECT_TRUE(brindle_store_binds_profile(&handle, profile));
}

} // namespace pc_test
