/*
 * Turns the fighter table entry of a pack into a FighterTable and back into payload bytes. Loading
 * starts at pack_load_fighter_table, which looks the entry up, and goes through
 * decode_fighter_table to decode_pack_entry, which is handed FighterTableCodec for the steps that
 * depend on the type. The payload is a bare run of values and counts with no field tags, so the
 * decode and encode functions must visit the same fields in the same order. Graph links are
 * indices into graph_nodes, the last list in the payload, so they can be checked only after
 * everything is read.
 */
#include "packs/fighter_table.h"

#include <array>

#include "packs/entry_loader.h"

namespace {

// Stateless hooks that decode_pack_entry takes as a template argument. The reset assigns a fresh
// table, so lists from an earlier load are dropped and the -1 defaults come back.
struct FighterTableCodec {
    static void reset(FighterTable& out) { out = FighterTable{}; }
    static void decode(PackEntryReader& reader, FighterTable& out)
    {
        decode_fighter_table_payload(reader, out);
    }
    static bool validate(const FighterTable& table, std::string& what)
    {
        return validate_fighter_table(table, what);
    }
};

// Least payload bytes of each record kind, so a count can't ask for more records than
// the bytes left can hold: a paint row (its count), a build (fixed fields and the name's
// count), a muzzle (asset and point count), a weapon block (asset, four stream counts,
// the two flag bytes, open, close, clip and the track count), a clip track (two values
// and six channels) and a graph node (fixed fields and the child count).
constexpr std::uint32_t paint_row_least_bytes = 4;
// 36 bytes: with 100 bytes left a count of 2 passes (72), while 3 would need 108 and is refused.
constexpr std::uint32_t build_least_bytes = 4 + 4 + 16 + 4 + 4 + 4;
constexpr std::uint32_t muzzle_least_bytes = 4 + 4;
constexpr std::uint32_t weapon_block_least_bytes = 4 + 4 * 4 + 1 + 4 + 4 + 1 + 4 + 4;
// 86 bytes: two 4-byte values and six channels of at least 13 bytes each.
constexpr std::uint32_t clip_track_least_bytes = 4 + 4 + 6 * motion_channel_least_bytes;
// 60 bytes. A field added to GraphNode's payload must be added here too, or the bound no longer
// matches what the loop reads.
constexpr std::uint32_t graph_node_least_bytes = 4 + 4 + 4 + 4 + 12 + 12 + 4 + 4 + 4 + 4 + 4;

// Accepts -1 as "no node" and otherwise requires an index below node_count; with no nodes at all,
// only -1 passes. Stops at the first bad value and leaves what untouched on success. Value 7 at
// position 2 of leg-graphs with 5 nodes gives "leg-graphs 2 names graph node 7 of 5".
bool graph_roots_hold(const char* list, const std::vector<std::int32_t>& roots, std::size_t node_count,
                      std::string& what)
{
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // The sign is tested before the cast, because -1 turned into std::size_t becomes the
        // largest value and would be refused as out of range.
        if (roots[i] < -1 || (roots[i] >= 0 && static_cast<std::size_t>(roots[i]) >= node_count)) {
            what = std::string(list) + " " + std::to_string(i) + " names graph node " +
                   std::to_string(roots[i]) + " of " + std::to_string(node_count);
            return false;
        }
    }
    return true;
}

} // namespace

namespace {

// The 23 id lists at the head of the payload, in payload order.
template <typename Table>
auto id_lists(Table& t)
{
    // Decoding and encoding both walk this array, so its order is the payload layout: moving or
    // inserting a list changes the format for both. Table may be const, in which case the elements
    // are pointers to const vectors and the encoder can use the same list.
    return std::array{
        &t.body_models,   &t.body_sticker_models, &t.leg_models,    &t.arm_a_models, &t.arm_b_models,
        &t.back_a_models, &t.back_b_models,       &t.leg_motions,   &t.body_motions, &t.arm_a_motions,
        &t.arm_b_motions, &t.arm_motion_class,    &t.leg_graphs,    &t.arm_a_graphs, &t.arm_b_graphs,
        &t.body_classes,  &t.leg_classes,         &t.arm_classes,   &t.back_classes, &t.arm_a_blocks,
        &t.arm_b_blocks,  &t.back_a_blocks,       &t.back_b_blocks,
    };
}

} // namespace

// Returns nothing: a short or oversized read is recorded in the reader, and the loops still run to
// the end. A refused record count comes back as 0, which leaves that list empty and skips its
// loop.
void decode_fighter_table_payload(PackEntryReader& reader, FighterTable& out)
{
    for (std::vector<std::int32_t>* list : id_lists(out)) {
        reader.read_array(*list);
    }
    out.part_paints.resize(reader.read_record_count(paint_row_least_bytes));
    for (std::vector<std::int32_t>& paints : out.part_paints) {
        reader.read_array(paints);
    }
    out.builds.resize(reader.read_record_count(build_least_bytes));
    for (FighterBuild& build : out.builds) {
        build.body = reader.read_i32();
        build.leg = reader.read_i32();
        // The four weapon ids are copied as one raw block of 16 bytes, with no count in front, so
        // the array's size is part of the format.
        reader.read_block(build.weapons, sizeof build.weapons);
        build.colour = reader.read_i32();
        build.sticker = reader.read_i32();
        build.name = reader.read_string();
    }
    reader.read_array(out.leg_attachments);
    out.weapon_muzzles.resize(reader.read_record_count(muzzle_least_bytes));
    for (WeaponMuzzle& muzzle : out.weapon_muzzles) {
        muzzle.asset = reader.read_i32();
        reader.read_array(muzzle.points);
    }
    out.weapon_blocks.resize(reader.read_record_count(weapon_block_least_bytes));
    for (WeaponBlock& block : out.weapon_blocks) {
        block.asset = reader.read_i32();
        for (std::vector<FighterPoint>& stream : block.streams) {
            reader.read_array(stream);
        }
        block.frames_present = reader.read_u8();
        block.open = reader.read_i32();
        block.close = reader.read_i32();
        block.clip_present = reader.read_u8();
        block.clip = reader.read_i32();
        block.clip_tracks.resize(reader.read_record_count(clip_track_least_bytes));
        for (WeaponClipTrack& track : block.clip_tracks) {
            track.node = reader.read_i32();
            track.channel = reader.read_u32();
            // The payload alternates the two groups by axis (first x, second x, first y, second y
            // and so on), although the struct keeps each group together.
            for (int axis = 0; axis < 3; ++axis) {
                read_motion_channel(reader, track.first[axis]);
                read_motion_channel(reader, track.second[axis]);
            }
        }
    }
    out.graph_nodes.resize(reader.read_record_count(graph_node_least_bytes));
    for (GraphNode& node : out.graph_nodes) {
        node.id = reader.read_i32();
        node.type = reader.read_i32();
        node.flags = reader.read_u32();
        node.track = reader.read_i32();
        reader.read_block(node.translate, sizeof node.translate);
        reader.read_block(node.rotate, sizeof node.rotate);
        node.matrix = reader.read_i32();
        node.spheres = reader.read_i32();
        node.remap = reader.read_i32();
        node.f34 = reader.read_i32();
        // The children are the only part of a node with a varying length, and their count is the
        // last 4 bytes of the 60-byte minimum.
        reader.read_array(node.children);
    }
}

// The mirror of decode_fighter_table_payload: a field added, dropped or moved in one must change
// in the other, or every value after it is read from the wrong place.
void encode_fighter_table_payload(PackEntryWriter& writer, const FighterTable& table)
{
    for (const std::vector<std::int32_t>* list : id_lists(table)) {
        writer.array(*list);
    }
    writer.count(table.part_paints.size());
    for (const std::vector<std::int32_t>& paints : table.part_paints) {
        writer.array(paints);
    }
    writer.count(table.builds.size());
    for (const FighterBuild& build : table.builds) {
        writer.i32(build.body).i32(build.leg).block(build.weapons, sizeof build.weapons);
        writer.i32(build.colour).i32(build.sticker).str(build.name);
    }
    // The count at the end of this chain belongs to the muzzle loop below; the leg attachments
    // carry their own inside array.
    writer.array(table.leg_attachments).count(table.weapon_muzzles.size());
    for (const WeaponMuzzle& muzzle : table.weapon_muzzles) {
        writer.i32(muzzle.asset).array(muzzle.points);
    }
    writer.count(table.weapon_blocks.size());
    for (const WeaponBlock& block : table.weapon_blocks) {
        writer.i32(block.asset);
        for (const std::vector<FighterPoint>& stream : block.streams) {
            writer.array(stream);
        }
        writer.u8(block.frames_present).i32(block.open).i32(block.close);
        writer.u8(block.clip_present).i32(block.clip).count(block.clip_tracks.size());
        for (const WeaponClipTrack& track : block.clip_tracks) {
            writer.i32(track.node).u32(track.channel);
            for (int axis = 0; axis < 3; ++axis) {
                write_motion_channel(writer, track.first[axis]);
                write_motion_channel(writer, track.second[axis]);
            }
        }
    }
    writer.count(table.graph_nodes.size());
    for (const GraphNode& node : table.graph_nodes) {
        writer.i32(node.id).i32(node.type).u32(node.flags).i32(node.track);
        writer.block(node.translate, sizeof node.translate).block(node.rotate, sizeof node.rotate);
        writer.i32(node.matrix).i32(node.spheres).i32(node.remap).i32(node.f34).array(node.children);
    }
}

// Stops at the first failure and describes only that one in what. The graph lists come first, then
// each node's children, then the clip channels of the weapon blocks.
bool validate_fighter_table(const FighterTable& table, std::string& what)
{
    const std::size_t nodes = table.graph_nodes.size();
    if (!graph_roots_hold("leg-graphs", table.leg_graphs, nodes, what) ||
        !graph_roots_hold("arm-a-graphs", table.arm_a_graphs, nodes, what) ||
        !graph_roots_hold("arm-b-graphs", table.arm_b_graphs, nodes, what)) {
        return false;
    }
    for (std::size_t n = 0; n < nodes; ++n) {
        // Kept in a named string so that the pointer from c_str stays valid during the call. A bad
        // child reads like "graph node 3 child 1 names graph node 9 of 5".
        const std::string list = "graph node " + std::to_string(n) + " child";
        if (!graph_roots_hold(list.c_str(), table.graph_nodes[n].children, nodes, what)) {
            return false;
        }
    }
    for (std::size_t b = 0; b < table.weapon_blocks.size(); ++b) {
        for (const WeaponClipTrack& track : table.weapon_blocks[b].clip_tracks) {
            for (int axis = 0; axis < 3; ++axis) {
                if (!validate_motion_channel(track.first[axis], what) ||
                    !validate_motion_channel(track.second[axis], what)) {
                    // validate_motion_channel knows only the channel, so the block number is put
                    // in front of its text here, as in "weapon block 2: a channel of kind 16384
                    // has 5 keys but 3 values".
                    what = "weapon block " + std::to_string(b) + ": " + what;
                    return false;
                }
            }
        }
    }
    return true;
}

bool decode_fighter_table(const PackFile& pack, const PackEntryRecord* entry, FighterTable& out,
                          std::string& error)
{
    return decode_pack_entry<FighterTable, FighterTableCodec>(pack, entry, "fighter table", kPackNoId, out,
                                                              error);
}

bool pack_load_fighter_table(const PackFile& pack, FighterTable& out, std::string& error)
{
    // Looked up by kind with kPackNoId, the same value decode_fighter_table passes on, as the
    // table has no id of its own.
    return decode_fighter_table(pack, pack_file_find_by_id(pack, pack_kind_fighter_table, kPackNoId), out,
                                error);
}
