// The job map's walkers: one update of five walkers on a route graph of 300 routes of 8
// segments, beside a bare loop over the same control-point distances (its peer: goal
// within 1.5x, and under 0.2 ms an update); then the area picture's tab animation, its
// four tracks read again from the layout memory on every draw (goal under 20 us).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <variant>

#include "bench_repeat.h"
#include "frontend/area_select/area_select_memory.h"
#include "frontend/area_select/area_select_screen.h"
#include "frontend/area_select/job_map.h"
#include "frontend/front_end.h"
#include "ui/ui.h"
#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

// Times the walkers' update and the tab animation's draw on made-up data, with no game files read.
// JobMapBench builds a world, a route graph and an area select screen with walkers placed on it;
// the update and its peer loop each construct their own, so both begin from the same state. The
// update moves its walkers on from one iteration to the next, while the peer only reads them where
// they were placed. The tab draw uses none of this, just a word memory filled by tab_memory.
constexpr int kRoutes = 300;
constexpr int kSegments = 8;
constexpr int kWalkers = 5;

struct JobMapBench {
    // Declared before front_end, which keeps a plain pointer to it, so the world is destroyed
    // last.
    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    Ui ui;

    JobMapBench()
    {
        auto data = std::make_shared<BattleData>();
        // A fixed spread of values from 0 to 32767, the same in every run: entry 0 is 13, entry 1
        // is 7932, entry 5 is 39608 - 32768 = 6840.
        for (int i = 0; i < kRandTableSize; ++i)
            data->rand_table.values[std::size_t(i)] = (i * 7919 + 13) % 32768;
        world->battle_data = data;
        front_end.world = world.get();
        JobMapData& map = front_end.job_map;
        for (int r = 0; r < kRoutes; ++r) {
            RouteNode node;
            // Nodes are added in id order, so a route's id is also its index in nodes.
            node.id = r;
            node.kind = 3 + r % 3;
            node.segments = kSegments;
            // The links wrap round, so no route is a dead end: route 299 leads to 0 and 6.
            node.links = {(r + 1) % kRoutes, (r + 7) % kRoutes};
            // Neighbouring segments share an end point: segment s uses points 3s to 3s + 3, so 8
            // segments need 25 points. Starts lie on a grid 20 wide; route 21 begins at x = z =
            // 0x100000. A route runs 0x3C0000 along x, past the starts of its neighbours.
            for (int p = 0; p <= 3 * kSegments; ++p)
                node.points.push_back(
                    {(r % 20) * 0x100000 + p * 0x28000, 0, (r / 20) * 0x100000 + p * 0x18000});
            map.routes.nodes.push_back(node);
        }
        map.route_stage = 0;
        map.stages_loaded = true;
        // The screen must be set before std::get, which throws if the variant holds another type.
        front_end.screen = AreaSelectScreen{};
        AreaSelectScreen& screen = std::get<AreaSelectScreen>(front_end.screen);
        screen.slot = 0;
        screen.lineup = {-1, -1, -1, -1};
        RumbleContext& context = world->rumble[0];
        // Entry 0 belongs to the screen's own slot and gets no walker here, so the count is one
        // more than the walkers, which take 1 to 5.
        context.entrants = kWalkers + 1;
        for (int i = 1; i <= kWalkers; ++i) {
            context.roster[i].player = -1;
            MapWalker& w = screen.walkers[std::size_t(i)];
            // Ten units a second, spread over 60 updates.
            w.speed = 10.0f / 60.0f;
            w.timer = 1 << 30;
            w.x = float(i * 16);
            w.z = float(i * 16);
            job_map_walker_place(front_end, 0, w, kWalkKinds);
        }
    }

    AreaSelectScreen& screen() { return std::get<AreaSelectScreen>(front_end.screen); }
};

void BM_JobMapWalkersUpdate(benchmark::State& state)
{
    JobMapBench bench;
    for (auto _ : state) {
        job_map_walkers_update(bench.front_end, bench.ui, bench.screen());
        benchmark::DoNotOptimize(bench.screen().walkers[1].x);
    }
}
BENCHMARK(BM_JobMapWalkersUpdate)->Apply(qt_bench::repeated);

// The peer: the walkers' distances to the four control points of their segments.
void BM_JobMapWalkersBareLoop(benchmark::State& state)
{
    JobMapBench bench;
    const std::vector<RouteNode>& nodes = bench.front_end.job_map.routes.nodes;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 1; i <= kWalkers; ++i) {
            const MapWalker& w = bench.screen().walkers[std::size_t(i)];
            const RouteNode& node = nodes[std::size_t(w.route)];
            for (int k = 0; k < 4; ++k) {
                // Segment 7 reaches points 21 to 24, and 24 is the last; the clamp keeps a segment
                // number past the end on that point instead of reading beyond the vector.
                const fixed::Vec3& p = node.points[std::size_t(std::min(3 * w.segment + k, 3 * kSegments))];
                const float dx = fixed::to_float(p.x) - w.x;
                const float dz = fixed::to_float(p.z) - w.z;
                sum += std::sqrt(dx * dx + dz * dz);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_JobMapWalkersBareLoop)->Apply(qt_bench::repeated);

// Four sprite animations of 16 keys each, laid out as the layout's tables would be.
AreaSelectMemory tab_memory()
{
    AreaSelectMemory memory;
    memory.built = true;
    std::uint32_t track = 0x1E0000;
    for (const std::uint32_t animation : kTabAnimations) {
        for (std::uint32_t part = 0; part < 3; ++part) {
            // Each animation starts with three words, 4 bytes apart, that hold the addresses of
            // its tracks. A double holds any 32-bit address exactly.
            memory.words[animation + 4 * part] = MemoryWord{double(track), false};
            for (std::uint32_t k = 0; k < 16; ++k) {
                const std::uint32_t at = track + k * 12;
                // A key is three words in 12 bytes. The first word runs 0, 4, 8 up to 56, and the
                // sixteenth key has -1 there instead.
                memory.words[at] = MemoryWord{k == 15 ? -1.0 : double(k * 4), false};
                memory.words[at + 4] = MemoryWord{double(k), false};
                memory.words[at + 8] = MemoryWord{double(k) * 0.5, false};
            }
            // Sixteen keys fill 0xC0 bytes, so tracks 0x1000 apart never overlap.
            track += 0x1000;
        }
    }
    return memory;
}

void BM_TabAnimationDraw(benchmark::State& state)
{
    const AreaSelectMemory memory = tab_memory();
    Ui ui;
    // The tick stays fixed, so each iteration draws the same moment.
    ui.tick = 30;
    for (auto _ : state) {
        // Without this the list would grow with every iteration and its reallocations would enter
        // the timing.
        ui.draw_list.clear();
        benchmark::DoNotOptimize(ui_draw_tab_animation(ui, memory, 1, 2, 0, 71.0f, 115.0f, 3, 0.0f));
    }
}
BENCHMARK(BM_TabAnimationDraw)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
