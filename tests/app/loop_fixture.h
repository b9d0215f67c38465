#pragma once

#include <cstdint>
#include <memory>

#include "app/game_loop.h"
#include "app/state.h"
#include "brindle/api/brindle_handle.h"
#include "packs/pack_library.h"
#include "pc/seats/seat_input_state.h"
#include "pc/settings/pc_settings.h"
#include "pc/window/frame_clock.h"
#include "render/renderer.h"

namespace loop_test {

// A clock the test moves by hand, in nanoseconds; its waits move it instead of sleeping.
inline std::uint64_t fake_now_ns = 0;
inline std::uint64_t fake_waited_ns = 0; // what the loop waited in all
inline std::uint64_t fake_clock()
{
    return fake_now_ns;
}
inline void fake_wait(std::uint64_t ns)
{
    fake_now_ns += ns;
    fake_waited_ns += ns;
}

// A game loop on default neighbours, without a window or packs. The state and the loop
// live on the heap: both are far too big for a test's frame under the sanitizers.
struct LoopFixture {
    std::unique_ptr<State> state = std::make_unique<State>();
    Renderer renderer;
    PackLibrary packs;
    BrindleHandle framework;
    SeatInputState seat_input{};
    PcSettings pc_settings;
    std::unique_ptr<GameLoop> loop = std::make_unique<GameLoop>();

    LoopFixture()
    {
        init_game_state(*state);
        loop->state = state.get();
        loop->renderer = &renderer;
        loop->packs = &packs;
        loop->framework = &framework;
        loop->seat_input = &seat_input;
        loop->pc_settings = &pc_settings;
        bind_fight_services(*loop);
        loop->clock = FrameClock{fake_clock, fake_wait};
        fake_now_ns = 0;
        fake_waited_ns = 0;
    }
};

} // namespace loop_test
