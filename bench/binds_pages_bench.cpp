// The binds pages' builds as they run every frame: Choose Input over the 133 button
// choices beside copying the button catalogue alone, and the Binds Profile page of a
// 200-action registry and a 600-bind profile beside one walk of its three bind lists.
// Read the "min" rows; each build should stay within a small multiple of its peer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_repeat.h"
#include "brindle/core/brindle_context.h"
#include "brindle/input/action_registry_instance.h"
#include "brindle/input/bindable_inputs.h"
#include "brindle/pages/binds/binds_profile_page.h"
#include "brindle/pages/binds/choose_input_page.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

constexpr std::int32_t kBenchProfileId = 5;

void bm_choose_input_build(benchmark::State& state)
{
    BrindleContext ctx;
    ctx.binds_edit.kind = 0;
    ChooseInputPageState page;
    PageContext context{&ctx, &ctx.pages, 1000, 1000, 0, kChooseInputPageId, &page};
    for (auto _ : state) {
        const PageView view = build_choose_input_page(context);
        benchmark::DoNotOptimize(view.widget_count);
    }
}

void bm_button_catalogue_copy(benchmark::State& state)
{
    const std::vector<BindableInput>& catalogue = bindable_inputs(0);
    for (auto _ : state) {
        std::vector<BindableInput> copy = catalogue;
        benchmark::DoNotOptimize(copy.data());
    }
}

// 200 actions (160 buttons, 20 of each axis kind) and 600 binds spread over them.
BindsProfile bench_registry_and_profile()
{
    ActionRegistry registry;
    for (int id = 0; id < 160; ++id)
        registry.add_button_action(id, "Action " + std::to_string(id), "Buttons", 0);
    for (int id = 0; id < 20; ++id) {
        registry.add_axis_1d_action(id, "Axis " + std::to_string(id), "Axes", 0);
        registry.add_axis_2d_action(id, "Stick " + std::to_string(id), "Sticks", 0);
    }
    action_registry() = registry;
    BindsProfile profile(kBenchProfileId, "Bench");
    for (int i = 0; i < 400; ++i)
        profile.add_button(i % 132, i % 160);
    for (int i = 0; i < 100; ++i) {
        profile.add_axis_1d_bind({i % 3, i % 20, 1.0f + static_cast<float>(i), 0.0f});
        profile.add_axis_2d_bind({i % 3, i % 20, 1.0f + static_cast<float>(i), 1.0f, 0.0f});
    }
    return profile;
}

void bm_binds_profile_build(benchmark::State& state)
{
    BrindleContext ctx;
    ctx.settings.binds_profiles.push_back(bench_registry_and_profile());
    ctx.binds_edit.binds_profile_id = kBenchProfileId;
    BindsProfilePageState page;
    PageContext context{&ctx, &ctx.pages, 1000, 1000, 0, kBindsProfilePageId, &page};
    for (auto _ : state) {
        const PageView view = build_binds_profile_page(context);
        benchmark::DoNotOptimize(view.widget_count);
    }
}

void bm_bind_lists_walk(benchmark::State& state)
{
    const BindsProfile profile = bench_registry_and_profile();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const ButtonBind& bind : profile.button_binds())
            sum += bind.code + bind.action;
        for (const Axis1dBind& bind : profile.axis_1d_binds_list())
            sum += bind.code + bind.axis;
        for (const Axis2dBind& bind : profile.axis_2d_binds_list())
            sum += bind.code + bind.axis;
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(bm_choose_input_build)->Apply(qt_bench::repeated);
BENCHMARK(bm_button_catalogue_copy)->Apply(qt_bench::repeated);
BENCHMARK(bm_binds_profile_build)->Apply(qt_bench::repeated);
BENCHMARK(bm_bind_lists_walk)->Apply(qt_bench::repeated);
BENCHMARK_MAIN();
