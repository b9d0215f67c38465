// The whole effects work of one step and one frame in a crowded six-fighter fight (every
// shot record flying, every prop standing, tables in which every effect family starts
// something): the update of an odd step, which runs every pass, and the effects drawn for
// one view. Beside it the fight step of the same World (copy and step). The goal is under
// 1.5 ms on one core. Counters: live emitters, billboards and the view's draw items.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/effects/effects_updates.h"
#include "battle/effects/fx_attach.h"
#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/lamp_light.h"
#include "battle/scene/billboard_vertex.h"
#include "battle/scene/camera_pose.h"
#include "bench_repeat.h"
#include "fight_scene.h"
#include "model/draw_item.h"
#include "model/scene_camera.h"
#include "model/scene_matrices.h"
#include "render/renderer.h"
#include "world/world.h"

namespace {

constexpr int kFxFrameSets = 128;
constexpr int kFxFrameKinds = 8;
constexpr int kFxFrameLooks = 40;
constexpr int kFxFrameWarmSteps = 120;

// Every effect-set id, sprite kind, impact look, shot look and foot landing a pass may ask
// for names something.
void fx_frame_tables(EffectsTables& tables)
{
    ParticleRecord rec;
    rec.life = 2.0f;
    rec.mass = 1.0f;
    rec.scale = 1.0f;
    rec.speed = 2.0f;
    rec.speed_max = 10.0f;
    rec.spread_deg = 40.0f;
    rec.gravity[3] = 0.5f;
    rec.color[0] = rec.color[1] = rec.color[2] = rec.color[3] = 1.0f;
    rec.emitter_setup[9] = 90.0f;
    tables.particles.push_back(rec);
    tables.effects.push_back(EffectEntry{"all", {EffectEmitter{0x2, 0}}});
    for (int k = 0; k < kFxFrameSets; ++k)
        tables.effect_sets.push_back(EffectSet{{0}, {k % kFxFrameKinds}});
    for (int k = 0; k < kFxFrameKinds; ++k)
        tables.sprite_kinds.push_back(SpriteKind{1000 + k, 8, 1, false, false, 0});
    for (int k = 0; k < kFxFrameLooks; ++k) {
        tables.impact_fx.push_back(ImpactFx{1.0f, k % kFxFrameSets, true});
        ShotLook look;
        look.billboard = k % 2 == 0;
        look.model = 1100 + k;
        look.flame = true;
        tables.shot_looks.push_back(look);
    }
    for (auto& row : tables.foot_landings)
        std::fill(std::begin(row), std::end(row), 3);
    for (auto& row : tables.arc_delays)
        std::fill(std::begin(row), std::end(row), 2.0f);
}

// A one-part quad object.
ModelObject fx_frame_object()
{
    ModelObject object;
    object.sections.resize(1);
    object.sections[0].triangle_count = 2;
    ModelNode node{};
    node.parent = -1;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = 1;
    node.opaque_count = 1;
    object.nodes.push_back(node);
    return object;
}

// The effect models the tables name and the quads, as loaded effects (no trail meshes).
void fx_frame_assets(FxAssets& assets)
{
    LoadedModelSet set;
    set.texture_base = 7;
    for (std::int32_t id = 1000; id < 1100 + kFxFrameLooks; ++id) {
        assets.objects.push_back(FxObjectRef{id, 0, std::int32_t(set.set.objects.size())});
        set.meshes.mesh_ids.push_back(100 + std::int32_t(set.set.objects.size()));
        set.set.objects.push_back(fx_frame_object());
    }
    assets.model_sets.push_back(std::move(set));
    assets.quad[0] = assets.quad[1] = assets.facing_quad = fx_frame_object();
    assets.quad_mesh = 1;
    assets.facing_quad_mesh = 2;
    for (int k = 0; k < 3; ++k)
        assets.textures[k] = 3 + k;
    assets.loaded = true;
}

struct FxFrameFight {
    qt_bench::WorstFight fight;
    std::unique_ptr<World> previous = std::make_unique<World>();
    std::unique_ptr<FxState> fx = effects_state_create();
    StepInput in{};
    std::int64_t n = 0;

    FxFrameFight()
    {
        fx_frame_tables(fx->tables);
        fx_frame_assets(fx->assets);
        fx_reset(*fx, 0, 0);
        fx->switches.read = true;
        for (int k = 0; k < kFxFrameWarmSteps; ++k)
            step();
    }

    // One fight step with the effects following it.
    void step()
    {
        World& w = *fight.world;
        fight.keep_every_shot();
        *previous = w;
        qt_bench::fight_input(in, n++);
        w.step(in);
        fx_step_update(*fx, *previous, w);
    }
};

void BM_EffectsStepAndFrameSixFighters(benchmark::State& state)
{
    FxFrameFight f;
    Renderer renderer;
    CameraPose pose;
    SceneCamera camera;
    camera_view_matrix_build(camera, Vec3f{0.0f, 6.0f, 30.0f}, 0.0f, -0.2f, 4.0f / 3.0f, pose.fov, 0.0f);
    std::vector<DrawItem> items;
    std::vector<BillboardVertex> vertices;
    std::array<LampLight, 6> lamps{};
    for (auto _ : state) {
        state.PauseTiming();
        // Lands on an even step so that the timed update is an odd step's, with every pass.
        World& w = *f.fight.world;
        if (w.step_count % 2 != 0)
            f.step();
        f.fight.keep_every_shot();
        *f.previous = w;
        qt_bench::fight_input(f.in, f.n++);
        w.step(f.in);
        items.clear();
        vertices.clear();
        state.ResumeTiming();
        fx_step_update(*f.fx, *f.previous, w);
        fx_attach_to_pose(*f.fx, renderer, camera.view, camera.projection, camera.eye, 0, 0.5f, items,
                          vertices, lamps);
        benchmark::DoNotOptimize(items.data());
        benchmark::DoNotOptimize(vertices.data());
    }
    int emitters = 0;
    for (const Emitter& emitter : f.fx->emitter_system.pool)
        emitters += emitter.active ? 1 : 0;
    state.counters["emitters"] = double(emitters);
    state.counters["billboards"] = double(f.fx->emitter_system.billboards.size());
    state.counters["items"] = double(items.size());
}
BENCHMARK(BM_EffectsStepAndFrameSixFighters)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);

// The landed fight step of the same crowded World: the tick's copy and the step.
void BM_FightStepSixFighters(benchmark::State& state)
{
    FxFrameFight f;
    World& w = *f.fight.world;
    for (auto _ : state) {
        state.PauseTiming();
        f.fight.keep_every_shot();
        state.ResumeTiming();
        *f.previous = w;
        qt_bench::fight_input(f.in, f.n++);
        w.step(f.in);
        benchmark::DoNotOptimize(w.step_count);
    }
}
BENCHMARK(BM_FightStepSixFighters)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
