#include "world_loaders/fighter_models.h"

#include "packs/pack_library.h"
#include "world/fighter/track_sample.h"
#include "world/fixed/fixed_point.h"
#include "world_loaders/motion_set_sampling.h"

namespace {

constexpr std::int64_t kRadiansToAngle = 683565276; // 2^32 / 2 pi, in 16.16
constexpr int kArmA = 0, kArmB = 1, kBackA = 2, kBackB = 3;

std::uint32_t radians_to_angle(float radians)
{
    const std::int64_t r = fixed::table_number_to_fixed(radians);
    return static_cast<std::uint32_t>(fixed::round16(r * kRadiansToAngle));
}

std::int32_t root_of(const std::vector<std::int32_t>& graphs, std::int32_t cls, std::int32_t node_base,
                     std::size_t node_count)
{
    const std::int32_t root = table_entry(graphs, cls);
    if (root < 0 || static_cast<std::size_t>(root) >= node_count) {
        return -1;
    }
    return node_base + root;
}

// A frame number of the block tables as 16.16 frames.
std::int32_t frames_to_fixed(std::int32_t frames)
{
    constexpr std::int32_t kLimit = 0x7fff;
    const std::int32_t f = frames > kLimit ? kLimit : (frames < -kLimit ? -kLimit : frames);
    return f * 65536;
}

// The per-mount lists of the table, in mount order, each indexed by the weapon part.
struct MountLists {
    const std::vector<std::int32_t>* models[FighterModel::kMounts];
    const std::vector<std::int32_t>* blocks[FighterModel::kMounts];
};

MountLists mount_lists(const FighterTable& t)
{
    return {{&t.arm_a_models, &t.arm_b_models, &t.back_a_models, &t.back_b_models},
            {&t.arm_a_blocks, &t.arm_b_blocks, &t.back_a_blocks, &t.back_b_blocks}};
}

const FighterBuild* build_of(const FighterTable& table, std::int32_t loadout_id)
{
    if (loadout_id < 0 || static_cast<std::size_t>(loadout_id) >= table.builds.size()) {
        return nullptr;
    }
    return &table.builds[static_cast<std::size_t>(loadout_id)];
}

void mounts_from_table(const FighterTable& table, const FighterBuild& build, FighterModel& m)
{
    const MountLists lists = mount_lists(table);
    for (int k = 0; k < FighterModel::kMounts; ++k) {
        const std::int32_t block_id = table_entry(*lists.blocks[k], build.weapons[k]);
        if (block_id < 1) {
            continue;
        }
        for (const WeaponBlock& b : table.weapon_blocks) {
            if (b.asset == block_id) {
                m.block_motion[k] = weapon_motion_from_block(b);
                break;
            }
        }
        for (const WeaponMuzzle& muzzle : table.weapon_muzzles) {
            if (muzzle.asset == block_id) {
                m.muzzles[k] = muzzle_entries_from_table(muzzle);
                break;
            }
        }
    }
}

} // namespace

WeaponMotionDesc weapon_motion_from_block(const WeaponBlock& block)
{
    WeaponMotionDesc d;
    d.has_tracks = block.clip_present != 0 ? 1 : 0;
    d.end = frames_to_fixed(block.clip);
    d.has_states = block.frames_present != 0 ? 1 : 0;
    d.open_end = frames_to_fixed(block.open);
    d.fire_end = frames_to_fixed(block.close);
    d.tracks.reserve(block.clip_tracks.size());
    for (const WeaponClipTrack& c : block.clip_tracks) {
        WeaponMotionDesc::NodeTrack t;
        t.node = c.node;
        t.flags = static_cast<std::int32_t>(c.channel);
        for (int i = 0; i < 3; ++i) {
            t.curves[i] = motion_curve_from_float(c.first[i]);
            t.curves[3 + i] = motion_curve_from_float(c.second[i]);
        }
        d.tracks.push_back(std::move(t));
    }
    return d;
}

std::vector<MuzzleEntry> muzzle_entries_from_table(const WeaponMuzzle& muzzle)
{
    std::vector<MuzzleEntry> out;
    out.reserve(muzzle.points.size());
    for (const FighterPoint& p : muzzle.points) {
        out.push_back(MuzzleEntry{fixed::table_number_to_fixed(p.point[0]),
                                  fixed::table_number_to_fixed(p.point[1]),
                                  fixed::table_number_to_fixed(p.point[2]), p.node});
    }
    return out;
}

std::vector<MountBlock> mount_blocks_from_model_set(const CookedModelSet& set)
{
    std::vector<MountBlock> out;
    if (set.objects.empty()) {
        return out;
    }
    const std::vector<ModelNode>& nodes = set.objects.front().nodes;
    out.reserve(nodes.size());
    for (const ModelNode& n : nodes) {
        MountBlock b;
        b.parent = n.parent;
        for (int i = 0; i < 3; ++i) {
            b.position[i] = fixed::table_number_to_fixed(n.translation[i]);
            b.angles[i] = radians_to_angle(n.euler[i]);
        }
        b.flags = static_cast<std::uint8_t>(n.flags & 0xff);
        out.push_back(b);
    }
    return out;
}

bool load_fighter_mount_blocks(FighterModel& model, const FighterTable& table, PackLibrary& library,
                               const AssetManifest& manifest, std::string& error)
{
    const FighterBuild* build = build_of(table, model.id);
    if (build == nullptr) {
        return true;
    }
    const MountLists lists = mount_lists(table);
    for (int k = 0; k < FighterModel::kMounts; ++k) {
        model.blocks[k].clear();
        const std::int32_t asset = table_entry(*lists.models[k], build->weapons[k]);
        if (asset < 0) {
            continue;
        }
        const auto fail = [&] {
            error =
                "fighter model " + std::to_string(model.id) + " mount " + std::to_string(k) + ": " + error;
            return false;
        };
        const auto entry = manifest.find(asset);
        if (entry == manifest.end()) {
            error = "model set " + std::to_string(asset) + " is not in the manifest";
            return fail();
        }
        const PackFile* pack = library.get(entry->second.pack, error);
        if (pack == nullptr) {
            return fail();
        }
        CookedModelSet set;
        if (!pack_load_model_set(*pack, asset, set, error)) {
            return fail();
        }
        model.blocks[k] = mount_blocks_from_model_set(set);
    }
    return true;
}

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
    const std::size_t count = table.graph_nodes.size();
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
        for (const std::int32_t child : g.children) {
            const bool names_node = child >= 0 && static_cast<std::size_t>(child) < count;
            n.children.push_back(names_node ? base + child : -1);
        }
        nodes.push_back(std::move(n));
    }
}

FighterModel fighter_model_from_table(const FighterTable& table, std::int32_t loadout_id,
                                      const FighterMotionSets& motions, std::int32_t node_base)
{
    FighterModel m;
    m.id = loadout_id;
    const FighterBuild* found = build_of(table, loadout_id);
    if (found == nullptr) {
        return m;
    }
    const FighterBuild& build = *found;
    m.body_class = table_entry(table.body_classes, build.body);
    m.leg_class = table_entry(table.leg_classes, build.leg);
    const std::int32_t arm_a = table_entry(table.arm_classes, build.weapons[kArmA]);
    const std::int32_t arm_b = table_entry(table.arm_classes, build.weapons[kArmB]);
    m.mount_present[kArmA] = arm_a >= 0 ? 1 : 0;
    m.mount_present[kArmB] = arm_b >= 0 ? 1 : 0;
    m.mount_present[kBackA] = table_entry(table.back_classes, build.weapons[kBackA]) >= 0 ? 1 : 0;
    m.mount_present[kBackB] = table_entry(table.back_classes, build.weapons[kBackB]) >= 0 ? 1 : 0;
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
    mounts_from_table(table, build, m);
    return m;
}
