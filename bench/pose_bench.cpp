// Skeleton walks of a 60-node fighter beside the bare frame arithmetic they are made of,
// and steps of a six-fighter scene with pose and cameras beside the same scene without
// models. Each runs five times; the minimum is what to read.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/data/battle_data.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/fighter/fighter_mobility.h"
#include "world/fighter/pad_controls.h"
#include "world/fixed/frame_math.h"
#include "world/pose/fighter_pose_step.h"
#include "world/pose/skeleton_walk.h"
#include "world/world.h"

namespace {

// Times the pose code at two scales. A synthetic data set with one body and one leg, with or
// without a generated skeleton, feeds single walks of that skeleton and whole world steps with
// every fighter slot in use. A bare loop of rotations and compositions gives the walk something to
// be compared with. The walk and the bare loop change their angles from pass to pass, and the
// scene carries its state from step to step.
constexpr std::int32_t kOne = 65536;
constexpr int kNodes = 60;

// An empty list gives 0, as there is no element to dereference. For a rate counter the lowest
// value is that of the slowest repetition.
double minimum(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

MotionCurve linear(std::int32_t from, std::int32_t to)
{
    MotionCurve c;
    c.kind = 0x4000;
    c.keys = {40};
    c.values = {from, to};
    c.present = 1;
    return c;
}

// Sets just x and y of the translation. Children are indices into the same node list, so the
// caller has to know where later nodes will land.
SkeletonNode node(std::int32_t type, std::uint32_t flags, std::int32_t slot, std::int32_t track,
                  std::int32_t x, std::int32_t y, std::vector<std::int32_t> children)
{
    SkeletonNode n;
    n.type = type;
    n.flags = flags;
    n.slot = slot;
    n.track = track;
    n.translate[0] = x;
    n.translate[1] = y;
    n.children = std::move(children);
    return n;
}

// A root-motion node, two two-bone legs, a 46-node spine whose every node samples a
// rotation track, a tip with two arm mounts and an attachment point: 60 nodes.
void add_model(BattleData& d)
{
    std::vector<SkeletonNode>& n = d.skeleton_nodes;
    // Children 1, 5 and 9 are fixed in advance: the legs take nodes 1 to 4 and 5 to 8, and the
    // spine starts at 9. A leg of another length would need other numbers here.
    n.push_back(node(0, 2, 0, 0, 0, kOne, {1, 5, 9}));
    for (int leg = 0; leg < 2; ++leg) {
        // Read before the push, so h is the leg head's own index and h + 1 to h + 3 are the nodes
        // pushed next.
        const std::int32_t h = static_cast<std::int32_t>(n.size());
        const std::int32_t side = leg == 0 ? kOne / 2 : -kOne / 2;
        n.push_back(node(SkeletonNode::kLegChain, 0, 20, -1, side, 0, {h + 1}));
        n.push_back(node(0, 0, 1 + 3 * leg, -1, 0, 0, {h + 2}));
        n.push_back(node(0, 0, 2 + 3 * leg, -1, 2 * kOne, 0, {h + 3}));
        n.push_back(node(0, 0, 3 + 3 * leg, -1, 2 * kOne, 0, {}));
    }
    // 60 - 9 - 4 = 47 spine nodes, at indices 9 to 55: nine nodes come before them and four after,
    // the tip at 56 and its children at 57 to 59.
    const int spine = kNodes - 9 - 4;
    for (int i = 0; i < spine; ++i) {
        // The size before the push is this node's index, so one more is its child; the last spine
        // node, 55, names the tip at 56.
        const std::int32_t next = static_cast<std::int32_t>(n.size()) + 1;
        n.push_back(node(0, 0, 7 + i % 13, 1 + i, 0, kOne / 8, {next}));
    }
    const std::int32_t tip = static_cast<std::int32_t>(n.size());
    n.push_back(node(0, 0x4, 19, -1, 0, kOne, {tip + 1, tip + 2, tip + 3}));
    n.push_back(node(0, 0x40, 20, -1, kOne, 0, {}));
    n.push_back(node(0, 0x80, 20, -1, -kOne, 0, {}));
    n.push_back(node(0, 0x20000, 20, -1, 0, kOne, {}));

    FighterModel m;
    m.id = 0;
    m.leg_class = 3;
    m.part_roots[0] = 0;
    // Every motion slot names clip 0, the single clip pushed below.
    m.clip_maps[0].slot_clips.assign(LegClassRecord::kMotionSlots, 0);
    // Track 0 is the root's and 1 to 47 are the spine's, hence 48 tracks.
    FixedClip clip(static_cast<std::size_t>(spine + 1));
    clip[0].flags = FixedTrack::kTranslates;
    clip[0].translate[1] = linear(kOne, kOne);
    clip[0].translate[2] = linear(0, 3 * kOne);
    for (int i = 1; i <= spine; ++i) {
        clip[static_cast<std::size_t>(i)].flags = FixedTrack::kRotates;
        clip[static_cast<std::size_t>(i)].rotate[1] = linear(0, 2000 * i);
    }
    m.clip_maps[0].clips.push_back(std::move(clip));
    d.fighter_models.push_back(std::move(m));
}

// The leg row's geometry, the filled leg class and the model's leg_class are all 3 and have to
// stay in step.
std::shared_ptr<BattleData> scene_data(bool with_model)
{
    auto data = std::make_shared<BattleData>();
    data->core.bodies.push_back({1, {20 * kOne, 0, 0, 0, -1}});
    BattleLegRow leg;
    leg.geometry = 3;
    leg.speed = {120 * kOne, 0, 0, 0, -1};
    leg.turn_deg = {3 * kOne, 0, 0, 0, -1};
    leg.weight = {20 * kOne, 0, 0, 0, -1};
    leg.capacity = {100 * kOne, 0, 0, 0, -1};
    data->core.legs.push_back(leg);
    for (auto& row : data->leg_classes[3].timing) {
        row = {0, 8 * kOne, 30 * kOne, 40 * kOne};
    }
    data->leg_classes[3].radius = kOne;
    if (with_model) {
        add_model(*data);
    }
    return data;
}

void BM_SkeletonWalk60(benchmark::State& state)
{
    const auto data = scene_data(true);
    // Holds pointers into data, which therefore has to outlive the loop.
    PoseSource src;
    src.data = data.get();
    src.model = &data->fighter_models[0];
    src.motion = 28;
    auto pose = std::make_unique<FighterPose>();
    std::int64_t walks = 0;
    for (auto _ : state) {
        // The remainder is taken before scaling, so the time peaks at 39 * 65536 = 2555904 and
        // fits 32 bits. It also stays below the curves' key at 40.
        src.motion_time = static_cast<std::int32_t>((walks % 40) * kOne);
        src.heading += 0x01000000u;
        pose_unit_from_model(src, *pose);
        benchmark::DoNotOptimize(pose->node_frames[0][19].origin[1]);
        ++walks;
    }
    state.counters["walks/s"] = benchmark::Counter(static_cast<double>(walks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SkeletonWalk60)->Repetitions(5)->ComputeStatistics("min", minimum);

// The floor under the walk: one rotation and one composition per node.
void BM_Compose60(benchmark::State& state)
{
    FixedFrame parent{{kOne, 0, 0}, {0, kOne, 0}, {0, 0, kOne}, {0, 0, 0}};
    std::uint32_t a = 0;
    std::int64_t walks = 0;
    for (auto _ : state) {
        FixedFrame f = parent;
        for (int i = 0; i < kNodes; ++i) {
            FixedFrame local;
            rotation_from_angles(a, a >> 1, a >> 2, local);
            local.origin[0] = kOne;
            local.origin[1] = 0;
            local.origin[2] = 0;
            f = frame_compose(f, local);
            // Unsigned, so it wraps cleanly, after 4096 nodes. It is not reset between walks, so
            // consecutive walks start at different angles.
            a += 0x00100000u;
        }
        benchmark::DoNotOptimize(f.origin[0]);
        ++walks;
    }
    state.counters["walks/s"] = benchmark::Counter(static_cast<double>(walks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Compose60)->Repetitions(5)->ComputeStatistics("min", minimum);

void six_fighter_scene(benchmark::State& state, bool with_model)
{
    auto data = scene_data(with_model);
    auto world = std::make_unique<World>();
    world->battle_data = data;
    FighterBuildRecord build{};
    build.chip = -1;
    for (std::int32_t& w : build.weapons) {
        w = -1;
    }
    for (std::int32_t& o : build.options) {
        o = -1;
    }
    const std::int32_t buttons[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < World::kFighters; ++i) {
        FighterSlot& f = world->fighters[i];
        f.in_use = 1;
        f.index = i;
        // Slots 0 to 3 take the four pads written in the loop; later slots get -1.
        f.seat = i < 4 ? i : -1;
        f.loadout_id = 0;
        init_pad_button_map(buttons, f.button_map);
        fighter_mobility(f, *data, build);
        // Ten units apart along x: slot 0 stands at -30, slot 3 at 0.
        f.position[0] = (i - 3) * 10 * kOne;
        f.grounded = 1;
        f.combat.alive = 1;
        f.combat.durability = 1000;
        f.camera.mode = 1;
        f.camera.target_mode = 1;
        for (FighterPose::AttachPoint& p : f.pose.attach_points) {
            p.kind = p.part = p.slot = -1;
        }
        fighter_set_motion(f, *data, 28, kMoveStand, 0, 0);
        unit_pose_refresh(f, *data);
    }
    StepInput in{};
    std::int64_t n = 0;
    for (auto _ : state) {
        for (int s = 0; s < 4; ++s) {
            // Full deflection for 200 steps, then centred for 200, in turn, while x stays at 0,
            // 4000, 8000 and 12000 for the four pads.
            in.pads[s].left_y = static_cast<std::int16_t>((n / 200) % 2 == 0 ? 32767 : 0);
            in.pads[s].left_x = static_cast<std::int16_t>(s * 4000);
        }
        world->step(in);
        ++n;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}

void BM_SixFightersPoseAndCameras(benchmark::State& state)
{
    six_fighter_scene(state, true);
}
BENCHMARK(BM_SixFightersPoseAndCameras)->Repetitions(5)->ComputeStatistics("min", minimum);

// The same scene with no model for the loadout: cameras run, the pose is skipped.
void BM_SixFightersWithoutModels(benchmark::State& state)
{
    six_fighter_scene(state, false);
}
BENCHMARK(BM_SixFightersWithoutModels)->Repetitions(5)->ComputeStatistics("min", minimum);

} // namespace
BENCHMARK_MAIN();
