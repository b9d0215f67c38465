#include "world_loaders/fighter_models.h"

#include <unordered_map>

#include "world/fighter/track_sample.h"
#include "world/fixed/fixed_point.h"
#include "world_loaders/motion_set_sampling.h"

namespace {

constexpr std::int64_t kRadiansToAngle = 683565276; // 2^32 / 2 pi, in 16.16
constexpr int kArmA = 0, kArmB = 1, kBackA = 2, kBackB = 3;

std::int32_t at(const std::vector<std::int32_t>& list, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return -1;
    }
    return list[static_cast<std::size_t>(index)];
}

std::uint32_t radians_to_angle(float radians)
{
    const std::int64_t r = fixed::table_number_to_fixed(radians);
    return static_cast<std::uint32_t>(fixed::round16(r * kRadiansToAngle));
}

std::int32_t root_of(const std::vector<std::int32_t>& graphs, std::int32_t cls, std::int32_t node_base,
                     std::size_t node_count)
{
    const std::int32_t root = at(graphs, cls);
    if (root < 0 || static_cast<std::size_t>(root) >= node_count) {
        return -1;
    }
    return node_base + root;
}

} // namespace

FixedClipMap fixed_clip_map_from_motion_set(const MotionSet& set)
{
    FixedClipMap map;
    map.slot_clips = set.slot_clips;
    map.clips.reserve(set.clips.size());
    for (const std::vector<MotionTrack>& clip : set.clips) {
        FixedClip out;
        out.reserve(clip.size());
        for (const MotionTrack& t : clip) {
            FixedTrack f;
            f.flags = t.flags;
            f.null = t.null;
            for (int i = 0; i < 3; ++i) {
                f.rotate[i] = motion_curve_from_float(t.rotate[i]);
                f.translate[i] = motion_curve_from_float(t.translate[i]);
            }
            out.push_back(std::move(f));
        }
        map.clips.push_back(std::move(out));
    }
    return map;
}

void skeleton_nodes_from_table(const FighterTable& table, std::vector<SkeletonNode>& nodes)
{
    const std::int32_t base = static_cast<std::int32_t>(nodes.size());
    std::unordered_map<std::int32_t, std::int32_t> index_of;
    for (std::size_t i = 0; i < table.graph_nodes.size(); ++i) {
        index_of.emplace(table.graph_nodes[i].id, base + static_cast<std::int32_t>(i));
    }
    for (const GraphNode& g : table.graph_nodes) {
        SkeletonNode n;
        n.type = g.type;
        n.flags = g.flags;
        n.track = g.track;
        for (int i = 0; i < 3; ++i) {
            n.translate[i] = fixed::table_number_to_fixed(g.translate[i]);
            n.rotate[i] = radians_to_angle(g.rotate[i]);
        }
        n.slot = g.matrix >= 0 && g.matrix < SkeletonNode::kNotStored ? g.matrix : SkeletonNode::kNotStored;
        n.children.reserve(g.children.size());
        for (const std::int32_t id : g.children) {
            const auto found = id < 0 ? index_of.end() : index_of.find(id);
            n.children.push_back(found == index_of.end() ? -1 : found->second);
        }
        nodes.push_back(std::move(n));
    }
}

FighterModel fighter_model_from_table(const FighterTable& table, std::int32_t loadout_id,
                                      const FighterMotionSets& motions, std::int32_t node_base)
{
    FighterModel m;
    m.id = loadout_id;
    if (loadout_id < 0 || static_cast<std::size_t>(loadout_id) >= table.builds.size()) {
        return m;
    }
    const FighterBuild& build = table.builds[static_cast<std::size_t>(loadout_id)];
    m.body_class = at(table.body_classes, build.body);
    m.leg_class = at(table.leg_classes, build.leg);
    const std::int32_t arm_a = at(table.arm_classes, build.weapons[kArmA]);
    const std::int32_t arm_b = at(table.arm_classes, build.weapons[kArmB]);
    m.mount_present[kArmA] = arm_a >= 0 ? 1 : 0;
    m.mount_present[kArmB] = arm_b >= 0 ? 1 : 0;
    m.mount_present[kBackA] = at(table.back_classes, build.weapons[kBackA]) >= 0 ? 1 : 0;
    m.mount_present[kBackB] = at(table.back_classes, build.weapons[kBackB]) >= 0 ? 1 : 0;
    const std::size_t count = table.graph_nodes.size();
    m.part_roots[0] = root_of(table.leg_graphs, m.leg_class, node_base, count);
    m.part_roots[1] = root_of(table.arm_a_graphs, arm_a, node_base, count);
    m.part_roots[2] = root_of(table.arm_b_graphs, arm_b, node_base, count);
    const MotionSet* sets[FighterModel::kClipMaps] = {motions.legs, motions.arm_a, motions.arm_b,
                                                      motions.channels};
    for (int k = 0; k < FighterModel::kClipMaps; ++k) {
        if (sets[k] != nullptr) {
            m.clip_maps[k] = fixed_clip_map_from_motion_set(*sets[k]);
        }
    }
    return m;
}
