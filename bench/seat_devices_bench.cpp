// The per-update seat refresh in steady state with four pads: four seated pads in seat
// mode, beside the single player holding all four. Counts heap allocations (operator
// new) per refresh; SDL's own pad list allocation is not counted.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL3/SDL.h>

#include "allocation_count.h"
#include "bench_repeat.h"
#include "brindle/api/brindle.h"
#include "pc/seats/seat_devices.h"
#include "pc/seats/seat_table.h"

namespace {

// Measures the heap allocations and the time of one seat_devices_refresh on a table that has
// already settled. Setup attaches four virtual gamepads and fills the table either by joining each
// pad or by a reset, then refreshes once so that first-time work falls outside the count.
// run_refresh builds a Setup, reads the allocation counter on both sides of the loop and reports
// the average. The two benchmarks differ only in the seat_mode flag they pass.
struct Setup {
    std::filesystem::path folder;
    BrindleHandle handle;
    SDL_JoystickID pads[4] = {};
    SeatTable table;

    explicit Setup(bool seat_mode)
    {
        // The process id keeps two runs at the same time out of each other's folder.
        folder =
            std::filesystem::temp_directory_path() / ("quarrytide-seat-bench-" + std::to_string(::getpid()));
        SDL_Init(SDL_INIT_GAMEPAD);
        BrindleStartConfig config;
        config.data_dir = folder.string();
        brindle_create(&handle);
        brindle_start(&handle, config);
        for (SDL_JoystickID& id : pads) {
            SDL_VirtualJoystickDesc desc;
            // This clears the whole descriptor and sets its version, so it has to come before the
            // fields below, which it would erase.
            SDL_INIT_INTERFACE(&desc);
            desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
            desc.naxes = 6;
            desc.nbuttons = 26;
            id = SDL_AttachVirtualJoystick(&desc);
        }
        if (seat_mode) {
            seat_table_clear(table);
            seat_devices_refresh(table, handle);
            for (const SDL_JoystickID id : pads)
                seat_join(table, DeviceKey{kDeviceGamepad, std::int32_t(id)});
        } else {
            seat_table_reset(table);
        }
        seat_devices_refresh(table, handle);
    }
    ~Setup()
    {
        for (const SDL_JoystickID id : pads)
            SDL_DetachVirtualJoystick(id);
        brindle_shutdown(&handle);
        SDL_Quit();
        // With an error_code, remove_all reports a failure there instead of throwing; an exception
        // leaving a destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

void run_refresh(benchmark::State& state, bool seat_mode)
{
    Setup setup(seat_mode);
    long refreshes = 0;
    // Taken after Setup is built, so its allocations stay out of the difference.
    const long before = qt_bench::allocation_count();
    for (auto _ : state) {
        seat_devices_refresh(setup.table, setup.handle);
        ++refreshes;
    }
    // Dividing as doubles keeps fractions: 500 allocations over 1000 refreshes give 0.5. The max
    // keeps the divisor at 1 or more.
    state.counters["allocs_per_refresh"] = static_cast<double>(qt_bench::allocation_count() - before) /
                                           static_cast<double>(std::max(refreshes, 1L));
}

void bm_seat_devices_refresh_four_seats(benchmark::State& state)
{
    run_refresh(state, true);
}

void bm_seat_devices_refresh_single_player(benchmark::State& state)
{
    run_refresh(state, false);
}

} // namespace

BENCHMARK(bm_seat_devices_refresh_four_seats)->Apply(qt_bench::repeated);
BENCHMARK(bm_seat_devices_refresh_single_player)->Apply(qt_bench::repeated);
BENCHMARK_MAIN();
