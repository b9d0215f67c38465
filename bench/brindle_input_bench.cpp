// One input update as the game runs it with four pads plugged in: a sample of every
// device and 100 device queries, beside the sample alone and the queries alone. Also
// counts heap allocations per update, which must stay 0 in steady state.
#include <benchmark/benchmark.h>

#include <SDL3/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "bench_repeat.h"
#include "brindle/api/brindle.h"
#include "brindle/api/input_code.h"
#include "brindle/core/brindle_context.h"

namespace {

constexpr int kPads = 4;
constexpr int kQueries = 100;

// A started framework with four virtual pads open, on a private data folder.
struct Setup {
    std::filesystem::path folder;
    std::vector<SDL_JoystickID> pads;
    BrindleHandle handle;
    std::vector<std::int32_t> codes;

    Setup()
    {
        SDL_InitSubSystem(SDL_INIT_GAMEPAD);
        for (int i = 0; i < kPads; ++i) {
            SDL_VirtualJoystickDesc desc;
            SDL_INIT_INTERFACE(&desc);
            desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
            desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
            desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
            desc.name = "Bench Pad";
            pads.push_back(SDL_AttachVirtualJoystick(&desc));
        }
        folder =
            std::filesystem::temp_directory_path() / ("quarrytide-input-bench-" + std::to_string(::getpid()));
        BrindleStartConfig config;
        config.data_dir = folder.string();
        brindle_create(&handle);
        brindle_start(&handle, config);
        brindle_context(&handle).refresh_players();
        // A spread of keys, mouse buttons, pad buttons on any and on one pad.
        for (int i = 0; i < kQueries; ++i)
            codes.push_back(static_cast<std::int32_t>(
                i % 4 == 0   ? make_input_code(kInputKindKeyboard, -1, 4 + i % 26)
                : i % 4 == 1 ? make_input_code(kInputKindGamepad, -1, i % 21)
                : i % 4 == 2
                    ? make_input_code(kInputKindGamepad, static_cast<std::int32_t>(pads[i % kPads]), i % 6)
                    : static_cast<InputCode>(i % 132)));
    }
    ~Setup()
    {
        handle = BrindleHandle{};
        for (const SDL_JoystickID id : pads)
            SDL_DetachVirtualJoystick(id);
        SDL_QuitSubSystem(SDL_INIT_GAMEPAD);
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    int query_all() const
    {
        const BrindleContext& context = brindle_context_const(&handle);
        int held = 0;
        for (int i = 0; i < kQueries; ++i) {
            const std::int32_t code = codes[static_cast<std::size_t>(i)];
            switch (i % 4) {
            case 0:
                held += context.input_down(code, kInputSourceKeyboard, 0);
                break;
            case 1:
                held += context.input_down(code, kInputSourceGamepad, -1);
                break;
            case 2:
                held += context.input_axis(code, kInputSourceGamepad, -1) > 0.5f;
                break;
            default:
                held += context.input_stick(i % 3).first > 0.5f;
                break;
            }
        }
        return held;
    }
};

void run(benchmark::State& state, bool sample, bool query)
{
    Setup setup;
    brindle_sample_input(&setup.handle); // the snapshot's pad list reaches its size
    long updates = 0;
    const long allocations_before = qt_bench::allocation_count();
    for (auto _ : state) {
        if (sample)
            brindle_sample_input(&setup.handle);
        if (query)
            benchmark::DoNotOptimize(setup.query_all());
        ++updates;
    }
    state.counters["allocs_per_update"] =
        static_cast<double>(qt_bench::allocation_count() - allocations_before) /
        static_cast<double>(std::max(updates, 1L));
}

void bm_input_update(benchmark::State& state)
{
    run(state, true, true);
}

void bm_input_sample_only(benchmark::State& state)
{
    run(state, true, false);
}

void bm_input_queries_only(benchmark::State& state)
{
    run(state, false, true);
}

} // namespace

// GCC takes the replaced pair for a mismatch once both are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

BENCHMARK(bm_input_update)->Apply(qt_bench::repeated);
BENCHMARK(bm_input_sample_only)->Apply(qt_bench::repeated);
BENCHMARK(bm_input_queries_only)->Apply(qt_bench::repeated);
BENCHMARK_MAIN();
