/*
 * Converts the float fighter and model tables into the fixed-point forms the fight uses.
 * build_pose_from_table resolves a build id to part classes, then to graph roots and weapon
 * blocks, and gathers each fitted mount's muzzles, block entries and block motion. Other
 * converters turn model sets, motion sets and graph nodes into their fixed counterparts, keeping
 * the source order so that indices stay valid. They all build new values, except
 * skeleton_nodes_from_table and weapon_motion_add_block, which add to what the caller passes.
 */
#include "world_loaders/fighter_models.h"

#include "world/fixed/fixed_point.h"
#include "world_loaders/motion_set_sampling.h"

namespace {

// Mount indices of the two arms; the remaining mounts are treated as backs.
constexpr int kModelsArmA = 0, kModelsArmB = 1;
// A body of this class carries back blocks even on an empty back slot.
constexpr std::int32_t kBackBlocksBody = 2;
constexpr std::int32_t kEmptyBackClass = 30;

// Flag bits of a motion track that ask for further key arrays, and the rotation and
// translation channels that then come first among the candidates.
constexpr std::uint32_t kExtraKeys = 0x3800;
constexpr std::uint32_t kRotationChannels = 0x700;
constexpr std::uint32_t kTranslationChannels = 0xe0;

// Frame values of a weapon block in 16.16: the shift is made on the bits, so a value
// whose shifted form leaves the range wraps as it does on the table's own machine.
std::int32_t shifted_frames(std::uint32_t value)
{
    return static_cast<std::int32_t>(value << 16);
}

// The graph root for a class, or -1 when the entry doesn't name one of the table's nodes, so
// callers need only test for a negative root.
std::int32_t root_of(const std::vector<std::int32_t>& graphs, std::int32_t cls, std::size_t node_count)
{
    const std::int32_t root = table_entry(graphs, cls);
    if (root < 0 || static_cast<std::size_t>(root) >= node_count) {
        return -1;
    }
    return root;
}

// Picks the block list of mount k. The order of the array must match the weapon order of a build,
// and k must lie within 0 to kMounts - 1.
const std::vector<std::int32_t>& slot_block_list(const FighterTable& t, int k)
{
    const std::vector<std::int32_t>* lists[FighterModel::kMounts] = {&t.arm_a_blocks, &t.arm_b_blocks,
                                                                     &t.back_a_blocks, &t.back_b_blocks};
    return *lists[k];
}

// Copies the key times, not the values, of up to three channels into extra_keys. A track without
// any kExtraKeys bit is left as it is.
void extra_keys_fill(const MotionTrack& track, FixedTrack& out)
{
    if ((track.flags & kExtraKeys) == 0) {
        return;
    }
    // The order matters, as the copy below picks by position: flagged rotation channels, then
    // flagged translation channels, then the steps.
    std::vector<const MotionChannel*> candidates;
    if ((track.flags & kRotationChannels) != 0) {
        for (const MotionChannel& c : track.rotate)
            candidates.push_back(&c);
    }
    if ((track.flags & kTranslationChannels) != 0) {
        for (const MotionChannel& c : track.translate)
            candidates.push_back(&c);
    }
    for (const MotionChannel& c : track.steps)
        candidates.push_back(&c);
    // With rotation flagged and its three channels all keyed, copying starts at candidate 3, the
    // first translation or step channel. If a rotation channel has no times, start lands on it and
    // the copy loop stops at once, storing nothing. Without rotation flagged it starts at 0.
    std::size_t start = 0;
    if ((track.flags & kRotationChannels) != 0) {
        start = 3;
        for (std::size_t i = 0; i < 3 && i < candidates.size(); ++i) {
            if (candidates[i]->times.empty()) {
                start = i;
                break;
            }
        }
    }
    for (std::size_t k = 0; k < 3 && start + k < candidates.size(); ++k) {
        const MotionChannel& c = *candidates[start + k];
        if (c.times.empty()) {
            break;
        }
        out.extra_keys[k] = c.times;
    }
}

} // namespace

const std::vector<std::int32_t>& slot_model_list(const FighterTable& t, int k)
{
    const std::vector<std::int32_t>* lists[FighterModel::kMounts] = {&t.arm_a_models, &t.arm_b_models,
                                                                     &t.back_a_models, &t.back_b_models};
    return *lists[k];
}

// Never fails: with 12 builds, id 12 or -1 gives build 0, and a table without builds gives a
// shared empty one. Otherwise the reference points into the table and lasts only as long as its
// builds do.
const FighterBuild& build_pose_entry(const FighterTable& table, std::int32_t build_id)
{
    static const FighterBuild kEmpty;
    if (table.builds.empty()) {
        return kEmpty;
    }
    const bool known = build_id >= 0 && static_cast<std::size_t>(build_id) < table.builds.size();
    return table.builds[known ? static_cast<std::size_t>(build_id) : 0];
}

// May run several times on one descriptor. The flags and end values are then those of the last
// block, while the tracks of all blocks pile up.
void weapon_motion_add_block(WeaponMotionDesc& d, const WeaponBlock& block)
{
    // The clip count uses the low 15 bits: 0x801e is 30 frames, so the motion ends at frame 29,
    // stored as 0x1d0000.
    d.has_tracks = block.clip_present != 0 ? 1 : 0;
    // The clip value counts frames; its last frame ends the motion.
    d.end = d.has_tracks != 0 ? shifted_frames((static_cast<std::uint32_t>(block.clip) & 0x7fff) - 1u) : 0;
    d.has_states = block.frames_present != 0 ? 1 : 0;
    d.open_end = d.has_states != 0 ? shifted_frames(static_cast<std::uint32_t>(block.open)) : 0;
    d.fire_end = d.has_states != 0 ? shifted_frames(static_cast<std::uint32_t>(block.close)) : 0;
    for (const WeaponClipTrack& c : block.clip_tracks) {
        WeaponMotionDesc::NodeTrack t;
        t.node = c.node;
        t.flags = static_cast<std::int32_t>(c.channel);
        // Curves 0 to 2 come from the channel's first triple and 3 to 5 from its second.
        for (int i = 0; i < 3; ++i) {
            t.curves[i] = motion_curve_from_float(c.first[i]);
            t.curves[3 + i] = motion_curve_from_float(c.second[i]);
        }
        d.tracks.push_back(std::move(t));
    }
}

std::vector<MuzzleEntry> block_entries_from_table(const std::vector<FighterPoint>& points)
{
    std::vector<MuzzleEntry> out;
    out.reserve(points.size());
    for (const FighterPoint& p : points) {
        out.push_back(MuzzleEntry{fixed::table_number_to_fixed(p.point[0]),
                                  fixed::table_number_to_fixed(p.point[1]),
                                  fixed::table_number_to_fixed(p.point[2]), p.node});
    }
    return out;
}

std::vector<MuzzleEntry> muzzle_entries_from_table(const WeaponMuzzle& muzzle)
{
    return block_entries_from_table(muzzle.points);
}

std::vector<MountBlock> mount_blocks_from_model_set(const CookedModelSet& set)
{
    std::vector<MountBlock> out;
    // Only the first object's nodes become blocks; a set without objects gives an empty list.
    if (set.objects.empty()) {
        return out;
    }
    const std::vector<ModelNode>& nodes = set.objects.front().nodes;
    out.reserve(nodes.size());
    // Block i comes from node i and the parent is copied unchanged, so skipping or reordering
    // nodes here would break the parent links.
    for (const ModelNode& n : nodes) {
        MountBlock b;
        b.parent = n.parent;
        for (int i = 0; i < 3; ++i) {
            b.position[i] = fixed::table_number_to_fixed(n.translation[i]);
            b.angles[i] = fixed::table_radians_to_angle(n.euler[i]);
        }
        b.flags = static_cast<std::uint8_t>(n.flags & 0xff);
        out.push_back(b);
    }
    return out;
}

FixedClipMap fixed_clip_map_from_motion_set(const MotionSet& set)
{
    FixedClipMap map;
    // The slot table is copied unchanged, so empty clips and null tracks are converted too,
    // keeping every clip and track at its old position.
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
            extra_keys_fill(t, f);
            out.push_back(std::move(f));
        }
        map.clips.push_back(std::move(out));
    }
    return map;
}

// Appends the table's nodes behind those already in the vector, so several tables can share one
// list.
void skeleton_nodes_from_table(const FighterTable& table, std::vector<SkeletonNode>& nodes)
{
    // Must be taken before the first push_back. Child numbers count from the table's own first
    // node: with 50 nodes already present, child 3 becomes 53.
    const std::int32_t base = static_cast<std::int32_t>(nodes.size());
    const std::size_t count = table.graph_nodes.size();
    for (const GraphNode& g : table.graph_nodes) {
        SkeletonNode n;
        n.type = g.type;
        n.flags = g.flags;
        n.track = g.track;
        for (int i = 0; i < 3; ++i) {
            n.translate[i] = fixed::table_number_to_fixed(g.translate[i]);
            n.rotate[i] = fixed::table_radians_to_angle(g.rotate[i]);
        }
        // A comparison, not the sign bit: -0 counts as not negative, and so does NaN.
        n.bend = g.rotate[2] < 0.0f ? 0 : 1;
        // A matrix number that is negative or reaches kNotStored is stored as kNotStored.
        n.slot = g.matrix >= 0 && g.matrix < SkeletonNode::kNotStored ? g.matrix : SkeletonNode::kNotStored;
        n.children.reserve(g.children.size());
        for (const std::int32_t child : g.children) {
            // A child outside the table becomes -1 rather than being dropped, so the other
            // children keep their positions.
            const bool names_node = child >= 0 && static_cast<std::size_t>(child) < count;
            n.children.push_back(names_node ? base + child : -1);
        }
        nodes.push_back(std::move(n));
    }
}

FighterModel build_pose_from_table(const FighterTable& table, std::int32_t build_id)
{
    FighterModel m;
    // Keeps the id asked for, even when build_pose_entry falls back to build 0.
    m.id = build_id;
    const FighterBuild& build = build_pose_entry(table, build_id);
    m.body_class = table_entry(table.body_classes, build.body);
    m.leg_class = table_entry(table.leg_classes, build.leg);
    for (int k = 0; k < FighterModel::kMounts; ++k) {
        const std::int32_t part = build.weapons[k];
        const bool arm = k == kModelsArmA || k == kModelsArmB;
        m.mount_present[k] = part >= 0 ? 1 : 0;
        m.slot_classes[k] = table_entry(arm ? table.arm_classes : table.back_classes, part);
        // Only an empty back slot on that body class gets the substitute class. mount_present
        // stays 0, so the loop below still gathers nothing for it.
        if (!arm && part < 0 && m.body_class == kBackBlocksBody) {
            m.slot_classes[k] = kEmptyBackClass;
        }
    }
    const std::size_t count = table.graph_nodes.size();
    // Roots exist for the legs and the two arms only. They count from the table's own first node;
    // no base is added as skeleton_nodes_from_table does for children.
    m.part_roots[0] = root_of(table.leg_graphs, m.leg_class, count);
    m.part_roots[1] = root_of(table.arm_a_graphs, m.slot_classes[kModelsArmA], count);
    m.part_roots[2] = root_of(table.arm_b_graphs, m.slot_classes[kModelsArmB], count);
    for (int k = 0; k < FighterModel::kMounts; ++k) {
        if (m.mount_present[k] == 0) {
            continue;
        }
        // The mount's class, not its part id, selects the block, so weapons of one class share
        // muzzles and motion.
        const std::int32_t block_id = table_entry(slot_block_list(table, k), m.slot_classes[k]);
        if (block_id < 0) {
            continue;
        }
        // There is no early exit: every muzzle record with this asset adds its points, in table
        // order.
        for (const WeaponMuzzle& muzzle : table.weapon_muzzles) {
            if (muzzle.asset == block_id) {
                const std::vector<MuzzleEntry> entries = muzzle_entries_from_table(muzzle);
                m.muzzles[k].insert(m.muzzles[k].end(), entries.begin(), entries.end());
            }
        }
        for (const WeaponBlock& b : table.weapon_blocks) {
            if (b.asset == block_id) {
                weapon_motion_add_block(m.block_motion[k], b);
                // Each stream keeps its own list, and points of further blocks with the same asset
                // go behind those already there.
                for (int list = 0; list < FighterModel::kBlockLists; ++list) {
                    const std::vector<MuzzleEntry> entries =
                        block_entries_from_table(b.streams[std::size_t(list)]);
                    m.block_entries[k][list].insert(m.block_entries[k][list].end(), entries.begin(),
                                                    entries.end());
                }
            }
        }
    }
    return m;
}
