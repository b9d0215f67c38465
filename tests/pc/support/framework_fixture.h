#pragma once

#include <cstdint>
#include <vector>

#include <SDL3/SDL_joystick.h>

#include <gtest/gtest.h>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "support/test_support.h"

namespace pc_test {

// A framework on a fresh data folder and SDL's gamepads with virtual pads the test
// attaches; everything goes again at the end of the test.
class FrameworkTest : public ::testing::Test {
public:
    struct RumbleCall {
        SDL_JoystickID pad;
        bool triggers;
        Uint16 a;
        Uint16 b;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // A virtual gamepad; its joystick id. Rumble callbacks log into rumble_log.
    SDL_JoystickID attach_pad(bool trigger_rumble = false);
    void detach_pad(SDL_JoystickID id);
    // Stores an empty binds profile with this id.
    void store_binds_profile(std::int32_t id);
    std::vector<LocalPlayer>& players() { return brindle_context(handle).session.players; }

    std::vector<RumbleCall> rumble_log;
    BrindleHandle handle;

private:
    struct PadUser {
        FrameworkTest* test;
        SDL_JoystickID id;
    };
    static bool on_rumble(void* user, Uint16 low, Uint16 high);
    static bool on_rumble_triggers(void* user, Uint16 left, Uint16 right);
    qt_test::TempDir dir_;
    std::vector<PadUser*> pads_;
};

} // namespace pc_test
