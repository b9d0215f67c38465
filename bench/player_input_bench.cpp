// One update's seat reading in steady state: four seated players with a virtual pad each,
// beside one player on keyboard and mouse; 20 events (keys, mouse motion, pad buttons)
// recorded before every reading. Counts heap allocations (operator new) per reading.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "allocation_count.h"
#include "bench_repeat.h"
#include "brindle/api/brindle.h"
#include "pc/input/player_input.h"
#include "pc/seats/seat_devices.h"
#include "pc/seats/seat_input_state.h"
#include "pc/seats/seat_read_context.h"
#include "pc/seats/seat_table.h"
#include "pc/settings/game_settings.h"

namespace {

// Measures what one input reading costs, with heap allocations per reading as an extra counter. A
// rig object brings up SDL, the framework, the seat table and a fixed event list, in that order
// because the pad events carry ids handed out earlier. The runner replays the list into the input
// state and reads it once, a few times unmeasured and then once per iteration. Both benchmarks
// share that runner and differ in one flag.
constexpr int kQueuedEvents = 20;

// Owns process-wide state: construction initialises SDL and destruction quits it, so keep one
// alive at a time and do not copy it.
struct Setup {
    std::filesystem::path folder;
    BrindleHandle handle;
    SDL_JoystickID pads[4] = {};
    SeatTable table;
    SeatInputState input;
    SeatReadContext context;
    std::vector<SDL_Event> events;

    explicit Setup(bool seat_mode)
    {
        // The process id in the name keeps two simultaneous runs out of each other's data folder.
        folder = std::filesystem::temp_directory_path() /
                 ("quarrytide-player-input-bench-" + std::to_string(::getpid()));
        SDL_Init(SDL_INIT_GAMEPAD);
        BrindleStartConfig config;
        config.data_dir = folder.string();
        brindle_create(&handle);
        brindle_start(&handle, config);
        if (seat_mode) {
            for (SDL_JoystickID& id : pads) {
                SDL_VirtualJoystickDesc desc;
                SDL_INIT_INTERFACE(&desc);
                desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
                desc.naxes = 6;
                desc.nbuttons = 26;
                // Returns 0 on failure, the value an unused entry of pads also holds, so the
                // destructor's one test covers both.
                id = SDL_AttachVirtualJoystick(&desc);
            }
        }
        register_game_settings(handle);
        if (seat_mode) {
            seat_table_clear(table);
            seat_devices_refresh(table, handle);
            for (const SDL_JoystickID id : pads)
                seat_join(table, DeviceKey{kDeviceGamepad, std::int32_t(id)});
        } else {
            seat_table_reset(table);
        }
        seat_devices_refresh(table, handle);
        context.relative_mouse = true;
        for (SeatAim& aim : context.aims)
            aim.turn_unit = aim.pitch_unit = 0.05f;
        // Five events of each kind. Of the key events, i = 0, 8 and 16 press W, 4 and 12 press D.
        for (int i = 0; i < kQueuedEvents; ++i) {
            SDL_Event event{};
            switch (i % 4) {
            case 0:
                event.type = SDL_EVENT_KEY_DOWN;
                event.key.scancode = i % 8 == 0 ? SDL_SCANCODE_W : SDL_SCANCODE_D;
                break;
            case 1:
                event.type = SDL_EVENT_MOUSE_MOTION;
                event.motion.xrel = 3.0f;
                event.motion.yrel = -2.0f;
                break;
            case 2:
                event.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
                // i = 2, 6, 10, 14, 18 picks pads 0, 1, 2, 3, 0, so the first pad gets two
                // presses. Without seat mode the ids are all 0.
                event.gbutton.which = pads[(i / 4) % 4];
                event.gbutton.button = SDL_GAMEPAD_BUTTON_SOUTH;
                break;
            default:
                event.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
                event.button.button = SDL_BUTTON_LEFT;
                break;
            }
            events.push_back(event);
        }
    }
    // The pads go while SDL is still up, and the folder goes last, after the framework that was
    // given it has shut down.
    ~Setup()
    {
        for (const SDL_JoystickID id : pads) {
            if (id != 0)
                SDL_DetachVirtualJoystick(id);
        }
        brindle_shutdown(&handle);
        SDL_Quit();
        std::error_code error;
        // The error_code overload does not throw, which matters in a destructor; a failed removal
        // is ignored.
        std::filesystem::remove_all(folder, error);
    }
};

void run_reading(benchmark::State& state, bool seat_mode)
{
    Setup setup(seat_mode);
    // Warm up: the event list and the framework's lists reach their steady size.
    for (int i = 0; i < 3; ++i) {
        for (const SDL_Event& event : setup.events)
            pump_game_event(setup.input, setup.handle, event);
        read_player_input(setup.input, setup.handle, setup.context);
    }
    long readings = 0;
    // Taken after the warm-up, so allocations of the setup and of first growth stay out of the
    // count.
    const long before = qt_bench::allocation_count();
    for (auto _ : state) {
        for (const SDL_Event& event : setup.events)
            pump_game_event(setup.input, setup.handle, event);
        read_player_input(setup.input, setup.handle, setup.context);
        benchmark::DoNotOptimize(setup.input.pads);
        ++readings;
    }
    // Covers recording the 20 events as well as the reading. The divisor is at least 1, so no
    // iterations cannot mean a division by zero.
    state.counters["allocs_per_reading"] = static_cast<double>(qt_bench::allocation_count() - before) /
                                           static_cast<double>(std::max(readings, 1L));
}

void bm_read_player_input_four_pads(benchmark::State& state)
{
    run_reading(state, true);
}

void bm_read_player_input_keyboard_mouse(benchmark::State& state)
{
    run_reading(state, false);
}

} // namespace

BENCHMARK(bm_read_player_input_four_pads)->Apply(qt_bench::repeated);
BENCHMARK(bm_read_player_input_keyboard_mouse)->Apply(qt_bench::repeated);
BENCHMARK_MAIN();
