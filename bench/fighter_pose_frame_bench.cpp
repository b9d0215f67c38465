// One drawn frame's fighter work of the scene: six fighters posed in float from their
// skeleton graphs (two two-bone legs and a spine of rotating nodes each), and six
// fighter records blended between two snapshots with every node, mount and weapon
// matrix flagged (165 matrices each). Goal: both together under 0.5 ms on one core.
// Each runs five times; the minimum is what to read.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/scene/fight_view.h"
#include "battle/scene/fighter_pose_interpolate.h"
#include "battle/scene/pose_matrices.h"
#include "packs/fighter_table.h"

namespace {

// Both benchmarks size their buffers by this and loop over it, so a reported time is for all six
// fighters together, not for one.
constexpr int kFighters = 6;
// With the root and two legs of five nodes this makes 1 + 10 + 26 = 37 nodes. The root and legs
// store slots 0 to 6 and the spine 7 to 31, so the spine's last node gets no slot.
constexpr int kSpine = 26;

// Reduces the repetitions' times to their smallest. The empty case needs its own answer because
// min_element would return the end iterator, which must not be dereferenced.
double frame_minimum(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

// Keys sit at times 0 and 40. The pose benchmark asks for times up to 44, so the later fighters
// also sample beyond the last key.
MotionChannel frame_linear(float from, float to)
{
    MotionChannel c;
    c.kind = kMotionChannelLinear;
    c.present = 1;
    c.times = {0, 40};
    c.values = {from, to};
    return c;
}

// Children are indexes into the graph's node list, so they stay good while the list grows. A slot
// or track of -1 means none, and the z translation keeps its default.
GraphNode frame_node(std::int32_t type, std::uint32_t flags, std::int32_t slot, std::int32_t track, float x,
                     float y, std::vector<std::int32_t> children)
{
    GraphNode n;
    n.type = type;
    n.flags = flags;
    n.matrix = slot;
    n.track = track;
    n.translate[0] = x;
    n.translate[1] = y;
    n.children = std::move(children);
    return n;
}

// A root with root motion, two two-bone legs reaching for their tip tracks and a spine
// of rotating nodes: 37 nodes, 32 of them stored.
void frame_rig(FighterTable& table, std::vector<MotionTrack>& clip)
{
    std::vector<GraphNode>& n = table.graph_nodes;
    // These are the indexes of the two leg heads and the first spine node: the root is 0 and each
    // leg takes five nodes, 1 to 5 and 6 to 10. Changing the leg's node count or order means
    // changing them too.
    n.push_back(frame_node(0, 2, 0, 0, 0, 1, {1, 6, 11}));
    for (int leg = 0; leg < 2; ++leg) {
        // Index of the node about to be added, 1 for the first leg and 6 for the second; each
        // child link below names a node pushed right after it.
        const std::int32_t b = std::int32_t(n.size());
        n.push_back(frame_node(2, 0, -1, -1, 0, 0, {b + 1}));
        n.push_back(frame_node(0, 0, 1 + 3 * leg, -1, 0, 0, {b + 2}));
        n.push_back(frame_node(0, 0, 2 + 3 * leg, -1, 1.0f, 0, {b + 3}));
        n.push_back(frame_node(0, 0, 3 + 3 * leg, 1 + leg, 1.1f, 0, {b + 4}));
        n.push_back(frame_node(0, 0, -1, -1, 0.2f, 0, {}));
    }
    for (int i = 0; i < kSpine; ++i) {
        // Before the push, size() is this node's own index, so the next link is one more: node 11
        // points to 12, and node 36, the last, has no child.
        const std::int32_t next = i + 1 < kSpine ? std::int32_t(n.size()) + 1 : -1;
        n.push_back(frame_node(0, 0, 7 + i < 32 ? 7 + i : -1, 3 + i, 0, 0.1f,
                               next >= 0 ? std::vector<std::int32_t>{next} : std::vector<std::int32_t>{}));
    }
    // Track 0 is the root, 1 and 2 the leg tips, 3 to 28 the spine. The size is set before
    // references into the clip are taken, since a later resize could leave them dangling.
    clip.resize(3 + kSpine);
    clip[0].flags = 0xE0;
    clip[0].translate[2] = frame_linear(0.0f, 2.0f);
    for (int leg = 0; leg < 2; ++leg) {
        MotionTrack& t = clip[std::size_t(1 + leg)];
        t.flags = 0xE0 | 0x700;
        // As vectors these targets stay between about 1.6 and 1.9 long, shorter than the two
        // bones' 1.0 + 1.1 = 2.1.
        t.translate[0] = frame_linear(0.5f, 0.8f);
        t.translate[1] = frame_linear(-1.6f, -1.4f);
        t.translate[2] = frame_linear(float(leg) - 0.5f, float(leg));
    }
    for (int i = 0; i < kSpine; ++i) {
        MotionTrack& t = clip[std::size_t(3 + i)];
        t.flags = 0x700;
        t.rotate[1] = frame_linear(0.0f, 0.3f);
        t.rotate[2] = frame_linear(-0.1f, 0.1f);
    }
}

void BM_PoseSixFighters(benchmark::State& state)
{
    FighterTable table;
    std::vector<MotionTrack> clip;
    frame_rig(table, clip);
    PoseRequest request;
    request.table = &table;
    request.leg_root = 0;
    request.leg_clip = &clip;
    request.state = 4;
    mat4_identity(request.base);
    auto poses = std::make_unique<PoseBuffer[]>(kFighters);
    float t = 0.0f;
    for (auto _ : state) {
        for (int f = 0; f < kFighters; ++f) {
            // Each fighter is offset by one time unit, so the six never ask for the same pose
            // within a frame.
            request.time = t + float(f);
            pose_matrices_compute(request, poses[std::size_t(f)]);
        }
        // Steps through 0 to 39 in quarters, 157 start times, then begins again.
        t = t >= 39.0f ? 0.0f : t + 0.25f;
        benchmark::DoNotOptimize(poses.get());
    }
}

void BM_InterpolateSixFighters(benchmark::State& state)
{
    auto view = std::make_unique<FightView>();
    for (DrawSnapshot* s : {&view->previous, &view->current}) {
        const float turn = s == &view->previous ? 0.1f : 0.3f;
        for (FighterDrawRecord& r : s->fighters) {
            r.present = 1;
            PoseBuffer& p = r.pose;
            for (int g = 0; g < PoseBuffer::kGroups; ++g)
                for (int i = 0; i < PoseBuffer::kNodeSlots; ++i) {
                    // Angles differ from node to node, but each node turns by the same 0.2 between
                    // the snapshots: node 5 goes from 0.15 to 0.35.
                    mat4_rotation_y(p.nodes[g][i], turn + 0.01f * float(i));
                    p.node_flags[g][i] = 1;
                }
            for (int m = 0; m < PoseBuffer::kMounts; ++m) {
                mat4_rotation_z(p.mounts[m], turn);
                p.mount_flags[m] = 1;
            }
            for (int k = 0; k < PoseBuffer::kWeaponGroups; ++k) {
                // Weapon nodes carry a count instead of flags, so the full count is what puts all
                // of them in use.
                p.weapon_node_counts[k] = PoseBuffer::kWeaponNodes;
                for (int i = 0; i < PoseBuffer::kWeaponNodes; ++i)
                    mat4_rotation_x(p.weapon_nodes[k][i], turn);
            }
        }
    }
    auto out = std::make_unique<FighterDrawRecord[]>(kFighters);
    float fraction = 0.0f;
    for (auto _ : state) {
        for (int f = 0; f < kFighters; ++f)
            fighter_pose_interpolate(out[std::size_t(f)], *view, f, fraction);
        // Cycles through nine fractions with both ends included; 0.125 is exact in binary, so the
        // sum reaches exactly 1.0.
        fraction = fraction >= 1.0f ? 0.0f : fraction + 0.125f;
        benchmark::DoNotOptimize(out.get());
    }
}

BENCHMARK(BM_PoseSixFighters)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", frame_minimum);
BENCHMARK(BM_InterpolateSixFighters)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", frame_minimum);

} // namespace

BENCHMARK_MAIN();
