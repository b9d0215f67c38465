/*
 * Checks how six kinds of pack entry are decoded, encoded and validated. Builder functions lay out
 * a small valid payload for each kind, and some take parameters that break a single reference in
 * it. OnePack writes such a payload to a real pack file and opens it, so the loaders run on the
 * same path as with cooked data. The table from kinds() pairs each builder with its loader and
 * drives the tests that treat the kinds alike: cut payloads and fuzz seeds. The remaining tests
 * check decoded fields, exact error texts and the least number of bytes that a record count
 * demands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "packs/asset_manifest.h"
#include "packs/collision_grid.h"
#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "packs/pack_entry_reader.h"
#include "packs/pack_entry_writer.h"
#include "packs/pack_file.h"
#include "packs/pack_writer.h"
#include "packs/stage_table.h"
#include "support/test_support.h"

namespace {

// Where an entry record keeps its data size.
constexpr std::size_t kEntryDataSizeOffset = 40;

// The payloads below are laid out field by field, independently of the encoders in
// src/packs, which the tests check against them.
using Encoder = PackEntryWriter;

// Appends a channel marked present by the 1 after its kind. Times and values are separate arrays
// with their own counts, so a caller can make them disagree on purpose. An absent channel still
// takes 13 bytes: kind, a zero flag and two zero counts.
Encoder& channel(Encoder& e, std::uint32_t kind, std::vector<std::uint16_t> times, std::vector<float> values)
{
    return e.u32(kind).u8(1).array(times).array(values);
}

// One object: 3 vertices, one triangle, one section, two nodes.
Encoder model_set(std::uint16_t index2 = 2, std::int32_t section_first = 0, std::int32_t node_parent = 0,
                  std::int32_t node_sections = 1)
{
    // The defaults form a valid set. index2 is the triangle's last vertex index, section_first the
    // section's first triangle, node_parent the parent of node 1 and node_sections the number of
    // sections that node claims.
    Encoder e;
    // Asset id, first slot and object count.
    e.i32(501).i32(7).u32(1);
    e.i32(3).f32(1).f32(2).f32(3);
    std::vector<ModelVertex> vertices(3);
    for (int i = 0; i < 3; ++i) {
        vertices[i] = ModelVertex{{float(i), 0, 0}, {0, 1, 0}, {255, 128, 0, 255}, {0.5f, 0.25f}};
    }
    e.array(vertices).array(std::vector<std::uint16_t>{0, 1, index2});
    // Four layers and four texture numbers get different values where it matters, so a decoder
    // that slips by one field is caught by the round trip.
    e.u32(1).u32(0x10).i32(1).i32(2).i32(3).i32(4).i32(5).i32(-1).i32(-1).i32(-1).i32(9).f32(0.5f);
    e.i32(section_first).i32(1).str("set/00.png").f32(0).f32(0).f32(0).f32(1).f32(1).f32(1);
    ModelNode root{-1, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0, 0, 0, 0, 0, {}, {}};
    ModelNode child{node_parent, {1, 2, 3}, {0, 0, 1}, {1, 1, 1}, 0, node_sections, 1, 0, 4, {}, {}};
    e.array(std::vector<ModelNode>{root, child});
    return e;
}

// values goes into the cubic rotate channels, which have one key each. Such a key needs three
// values, so the default {1, 2, 3} is valid and {1, 2} is not.
Encoder motion_set(std::vector<float> values = {1, 2, 3})
{
    Encoder e;
    e.i32(77).array(std::vector<std::int32_t>{0, -1, 1});
    e.u32(2);
    e.u32(1).u32(0x700).u8(1);
    // The channels are grouped by axis, not by type: rotate x, translate x, steps x, then the same
    // for y and z. The decoded track gathers them again as rotate[axis], translate[axis] and
    // steps[axis].
    for (int axis = 0; axis < 3; ++axis) {
        channel(e, kMotionChannelCubicC, {0}, values);     // rotate
        channel(e, kMotionChannelLinear, {0, 10}, {1, 2}); // translate
        e.u32(0).u8(0).u32(0).u32(0);                      // steps absent
    }
    e.u32(0); // an empty clip keeps its number
    return e;
}

// cell0 is where the first cell's run starts in the refs, ref0 the triangle that run names, and
// terminator the value that should end it.
Encoder collision_grid(std::int32_t cell0 = 0, std::int32_t ref0 = 0, std::int32_t terminator = -1)
{
    Encoder e;
    e.i32(12).i32(32).i32(4).i32(32).f32(8).f32(4).f32(8).f32(0).f32(1).f32(0);
    CollisionTriangle triangle{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1003};
    e.array(std::vector<CollisionTriangle>{triangle});
    // A cell holds the index where its run of refs starts, or -1 when it has none. A run goes on
    // until a -1, so cell 0 reads refs[0], which is triangle 0, and stops at refs[1].
    e.array(std::vector<std::int32_t>{cell0, -1}).array(std::vector<std::int32_t>{ref0, terminator});
    // The second grid, for the floor, is empty: no triangles, one cell without a run and no refs.
    e.array(std::vector<CollisionTriangle>{})
        .array(std::vector<std::int32_t>{-1})
        .array(std::vector<std::int32_t>{});
    // Each surface gets a bit of its own, so reading a mask from the wrong place gives a different
    // value. The shift needs kCollisionSurfaceCount to be at most 32.
    for (std::uint32_t i = 0; i < kCollisionSurfaceCount; ++i) {
        e.u32(1u << i);
    }
    return e;
}

Encoder stage_table()
{
    Encoder e;
    e.f32(100).f32(300);
    // The number of stages is fixed at eight and no count is written for them. Ids follow from the
    // stage number, so stage 7 has model set 70 and collision 71.
    for (int s = 0; s < 8; ++s) {
        e.str("stage " + std::to_string(s)).i32(s * 10).i32(s * 10 + 1);
        e.array(std::vector<StageEntryPoint>{{{1, 2, 3}, 0.5f}});
        StageObject object;
        object.model = s;
        // Odd stages get one object and even stages none, which covers both an empty and a filled
        // array in the middle of the payload.
        e.array(std::vector<StageObject>(s % 2, object));
    }
    return e;
}

Encoder fighter_table(std::int32_t leg_graph = 0)
{
    Encoder e;
    // The table opens with 23 id lists. Most hold their own position, so a list read in the wrong
    // order shows up at once: the first decodes to {0} and the last to {22}.
    for (int list = 0; list < 23; ++list) {
        if (list == 12) {
            // The first root names a graph node and is checked against the single node written
            // below, so 0 is valid and 1 is not. The -1 stands for no graph.
            e.array(std::vector<std::int32_t>{leg_graph, -1});
        } else if (list == 13 || list == 14) {
            e.array(std::vector<std::int32_t>{-1}); // graph roots are node indices
        } else {
            e.array(std::vector<std::int32_t>{list});
        }
    }
    e.u32(1).array(std::vector<std::int32_t>{4, 5, 6});                           // part paints
    e.u32(1).i32(1).i32(2).i32(3).i32(4).i32(5).i32(6).i32(7).i32(8).str("Rook"); // builds
    e.array(std::vector<LegAttachment>{{{1, 2, 3}}});                             // leg attachments
    e.u32(1).i32(40).array(std::vector<FighterPoint>{{{1, 1, 1}, 2}});            // muzzles
    e.u32(1).i32(50);                                                             // weapon block
    // The four point streams have 0, 1, 2 and 3 points, so their lengths tell them apart.
    for (int k = 0; k < 4; ++k) {
        e.array(std::vector<FighterPoint>(k, FighterPoint{{0, 0, 0}, k}));
    }
    e.u8(1).i32(3).i32(9).u8(1).i32(11).u32(1).i32(6).u32(2);
    // The two groups alternate by axis: c = 0 is first x, 1 is second x, 2 is first y, 3 is second
    // y, 4 is first z and 5 is second z. This is why the round trip expects 2 in first[1] and 5 in
    // second[2].
    for (int c = 0; c < 6; ++c) {
        channel(e, kMotionChannelLinear, {0}, {float(c)});
    }
    e.u32(1).i32(100).i32(1).u32(2).i32(3).f32(1).f32(2).f32(3).f32(0).f32(0).f32(1); // graph node
    e.i32(-1).i32(-1).i32(-1).i32(0).array(std::vector<std::int32_t>{0, -1});
    return e;
}

Encoder manifest()
{
    // Id 9 appears twice and before id 2, so decoding has to settle both a duplicate and the
    // order.
    Encoder e;
    e.u32(3);
    e.i32(9).str("texture-set").str("tex/set9").str("stage01").i32(100).i32(4).i32(-1);
    e.i32(2).str("model-set").str("").str("stage01").i32(0).i32(1).i32(9);
    e.i32(9).str("texture-set").str("tex/again").str("stage02").i32(1).i32(2).i32(-1);
    return e;
}

// A pack holding one payload under kind and id.
struct OnePack {
    // Keeps the folder for as long as the pack is in use. Members are destroyed in reverse order,
    // so pack goes before the folder that holds its file.
    qt_test::TempDir dir;
    PackFile pack;
    OnePack(std::uint32_t kind, std::int32_t id, std::vector<std::uint8_t> payload,
            const std::string& name = "")
    {
        PackBuilder builder;
        builder.add_entry(kind, id, name, std::move(payload));
        // The file name supplies the "pack stage01" that the expected error texts begin with.
        const std::string path = (dir / "stage01.pack").string();
        std::uint64_t size = 0;
        std::string error;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // here is recorded and the test goes on.
        EXPECT_TRUE(write_pack_file(builder, path, dir.path().string(), 0, size, error));
        EXPECT_TRUE(pack_file_open(path, pack, error));
    }
};

// Loads kind's payload from a pack through its loader; returns the error or "".
using Loader = std::function<bool(const PackFile&, std::string&)>;

// word is the name used in error texts and, with underscores for spaces, the seed's file name. id
// is -1 for the kinds that are looked up without an id.
struct Kind {
    const char* word;
    std::uint32_t kind;
    std::int32_t id;
    std::function<Encoder()> encode;
    Loader load;
};

const std::vector<Kind>& kinds()
{
    // Built on the first call and shared from then on. The builders are wrapped in lambdas because
    // default arguments are not part of a function's type, so a plain pointer to model_set could
    // not be called without arguments.
    static const std::vector<Kind> all = {
        {"model set", pack_kind_model_set, 501, [] { return model_set(); },
         [](const PackFile& p, std::string& e) {
             CookedModelSet out;
             return pack_load_model_set(p, 501, out, e);
         }},
        {"motion set", pack_kind_motion_set, 77, [] { return motion_set(); },
         [](const PackFile& p, std::string& e) {
             MotionSet out;
             return pack_load_motion_set(p, 77, out, e);
         }},
        {"collision grid", pack_kind_collision_grid, 12, [] { return collision_grid(); },
         [](const PackFile& p, std::string& e) {
             CollisionGrid out;
             return pack_load_collision_grid(p, 12, out, e);
         }},
        {"stage table", pack_kind_stage_table, -1, [] { return stage_table(); },
         [](const PackFile& p, std::string& e) {
             StageTable out;
             return pack_load_stage_table(p, out, e);
         }},
        {"fighter table", pack_kind_fighter_table, -1, [] { return fighter_table(); },
         [](const PackFile& p, std::string& e) {
             FighterTable out;
             return pack_load_fighter_table(p, out, e);
         }},
        {"manifest", pack_kind_manifest, -1, [] { return manifest(); },
         [](const PackFile& p, std::string& e) {
             AssetManifest out;
             return pack_load_manifest(p, out, e);
         }},
    };
    return all;
}

// Decodes a payload and writes the record again with the kind's encoder.
template <typename Record>
std::vector<std::uint8_t> reencode(const std::vector<std::uint8_t>& bytes,
                                   void (*decode)(PackEntryReader&, Record&),
                                   void (*encode)(PackEntryWriter&, const Record&))
{
    // The loaders accept bytes after the record, so a decoder that stops early would go unnoticed
    // there. Here the reader must end with nothing remaining, which shows that the whole payload
    // was consumed before it is written again.
    PackEntryReader reader(bytes.data(), bytes.size());
    Record record{};
    decode(reader, record);
    EXPECT_TRUE(reader.ok);
    EXPECT_EQ(reader.remaining(), 0u);
    PackEntryWriter writer;
    encode(writer, record);
    return writer.bytes;
}

} // namespace

TEST(EntryDecoders, EncodersWriteTheLaidOutBytes)
{
    // laid_out holds the bytes written by hand and written the bytes after decoding and encoding,
    // so a mistake in either direction makes them differ.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> laid_out;
        std::vector<std::uint8_t> written;
    };
    const std::vector<std::uint8_t> model = model_set().bytes;
    const std::vector<std::uint8_t> motion = motion_set().bytes;
    const std::vector<std::uint8_t> grid = collision_grid().bytes;
    const std::vector<std::uint8_t> stages = stage_table().bytes;
    const std::vector<std::uint8_t> fighters = fighter_table().bytes;
    // The manifest keeps the last of two entries with one id, and writes ids in order.
    Encoder unique;
    // Expected bytes for the manifest differ from its input: of the three records two remain, id 2
    // comes first, and id 9 has the "tex/again" record instead of "tex/set9".
    unique.u32(2);
    unique.i32(2).str("model-set").str("").str("stage01").i32(0).i32(1).i32(9);
    unique.i32(9).str("texture-set").str("tex/again").str("stage02").i32(1).i32(2).i32(-1);
    const Case cases[] = {
        {"model set", model, reencode(model, decode_model_set_payload, encode_model_set_payload)},
        {"motion set", motion, reencode(motion, decode_motion_set_payload, encode_motion_set_payload)},
        {"collision grid", grid,
         reencode(grid, decode_collision_grid_payload, encode_collision_grid_payload)},
        {"stage table", stages, reencode(stages, decode_stage_table_payload, encode_stage_table_payload)},
        {"fighter table", fighters,
         reencode(fighters, decode_fighter_table_payload, encode_fighter_table_payload)},
        {"manifest", unique.bytes,
         reencode(manifest().bytes, decode_manifest_payload, encode_manifest_payload)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.written, c.laid_out) << c.what;
    }
}

TEST(EntryDecoders, ModelSetRoundTrip)
{
    OnePack one(pack_kind_model_set, 501, model_set().bytes);
    CookedModelSet set;
    // Filled beforehand to show that a successful load leaves the caller's error text alone.
    std::string error = "kept";
    ASSERT_TRUE(pack_load_model_set(one.pack, 501, set, error)) << error;
    EXPECT_EQ(error, "kept");
    EXPECT_EQ(set.asset, 501);
    EXPECT_EQ(set.first_slot, 7);
    ASSERT_EQ(set.objects.size(), 1u);
    const ModelObject& object = set.objects[0];
    EXPECT_EQ(object.slot, 3);
    EXPECT_EQ(object.centre[2], 3.0f);
    ASSERT_EQ(object.vertices.size(), 3u);
    EXPECT_EQ(object.vertices[2].position[0], 2.0f);
    EXPECT_EQ(object.vertices[1].colour[1], 128);
    EXPECT_EQ(object.vertices[1].uv[1], 0.25f);
    EXPECT_EQ(object.indices, (std::vector<std::uint16_t>{0, 1, 2}));
    ASSERT_EQ(object.sections.size(), 1u);
    const ModelSection& section = object.sections[0];
    EXPECT_EQ(section.flags, 0x10u);
    EXPECT_EQ(section.layer[3], 4);
    EXPECT_EQ(section.tex[0], 5);
    EXPECT_EQ(section.tex[1], -1);
    EXPECT_EQ(section.ambient, 9);
    EXPECT_EQ(section.power, 0.5f);
    EXPECT_EQ(section.triangle_count, 1);
    EXPECT_EQ(section.texture_name, "set/00.png");
    EXPECT_EQ(section.half[2], 1.0f);
    ASSERT_EQ(object.nodes.size(), 2u);
    EXPECT_EQ(object.nodes[1].parent, 0);
    EXPECT_EQ(object.nodes[1].translation[2], 3.0f);
    EXPECT_EQ(object.nodes[1].flags, 4);
}

TEST(EntryDecoders, MotionSetRoundTrip)
{
    OnePack one(pack_kind_motion_set, 77, motion_set().bytes);
    MotionSet set;
    std::string error;
    ASSERT_TRUE(pack_load_motion_set(one.pack, 77, set, error)) << error;
    EXPECT_EQ(set.asset, 77);
    EXPECT_EQ(set.slot_clips, (std::vector<std::int32_t>{0, -1, 1}));
    ASSERT_EQ(set.clips.size(), 2u);
    EXPECT_TRUE(set.clips[1].empty());
    ASSERT_EQ(set.clips[0].size(), 1u);
    // The expectations below sample different axes, rotate[2], translate[1] and steps[0], since
    // reading the channels in the wrong grouping would mix up their kinds and values.
    const MotionTrack& track = set.clips[0][0];
    EXPECT_EQ(track.flags, 0x700u);
    EXPECT_EQ(track.null, 1);
    EXPECT_EQ(track.rotate[2].kind, kMotionChannelCubicC);
    EXPECT_EQ(track.rotate[2].values, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(track.translate[1].times, (std::vector<std::uint16_t>{0, 10}));
    EXPECT_EQ(track.steps[0].present, 0);
}

TEST(EntryDecoders, CollisionGridRoundTrip)
{
    OnePack one(pack_kind_collision_grid, 12, collision_grid().bytes);
    CollisionGrid grid;
    std::string error;
    ASSERT_TRUE(pack_load_collision_grid(one.pack, 12, grid, error)) << error;
    EXPECT_EQ(grid.asset, 12);
    EXPECT_EQ(grid.dims[1], 4);
    EXPECT_EQ(grid.cell[0], 8.0f);
    EXPECT_EQ(grid.centre[1], 1.0f);
    ASSERT_EQ(grid.triangles.size(), 1u);
    EXPECT_EQ(grid.triangles[0].surface, 1003);
    EXPECT_EQ(grid.triangles[0].v2[2], 1.0f);
    // Start indices and the closing -1 are kept as stored; loading checks the runs but does not
    // unpack them.
    EXPECT_EQ(grid.cells, (std::vector<std::int32_t>{0, -1}));
    EXPECT_EQ(grid.refs, (std::vector<std::int32_t>{0, -1}));
    EXPECT_EQ(grid.floor_cells, (std::vector<std::int32_t>{-1}));
    EXPECT_EQ(grid.surface_bits[10], 1u << 10);
}

TEST(EntryDecoders, StageTableRoundTrip)
{
    OnePack one(pack_kind_stage_table, -1, stage_table().bytes);
    StageTable table;
    std::string error;
    ASSERT_TRUE(pack_load_stage_table(one.pack, table, error)) << error;
    EXPECT_EQ(table.mid, 100.0f);
    EXPECT_EQ(table.far, 300.0f);
    EXPECT_EQ(table.stages[7].name, "stage 7");
    EXPECT_EQ(table.stages[7].model_set, 70);
    EXPECT_EQ(table.stages[7].collision, 71);
    ASSERT_EQ(table.stages[3].entry_points.size(), 1u);
    EXPECT_EQ(table.stages[3].entry_points[0].yaw, 0.5f);
    ASSERT_EQ(table.stages[3].objects.size(), 1u);
    EXPECT_EQ(table.stages[3].objects[0].model, 3);
    // stage_table() sets just the model, so this 2 is the default layer of StageObject carried
    // through the payload.
    EXPECT_EQ(table.stages[3].objects[0].layer, 2);
    EXPECT_TRUE(table.stages[2].objects.empty());
}

TEST(EntryDecoders, FighterTableRoundTrip)
{
    OnePack one(pack_kind_fighter_table, -1, fighter_table().bytes);
    FighterTable table;
    std::string error;
    ASSERT_TRUE(pack_load_fighter_table(one.pack, table, error)) << error;
    EXPECT_EQ(table.body_models, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(table.back_b_blocks, (std::vector<std::int32_t>{22}));
    EXPECT_EQ(table.leg_graphs, (std::vector<std::int32_t>{0, -1}));
    ASSERT_EQ(table.part_paints.size(), 1u);
    EXPECT_EQ(table.part_paints[0], (std::vector<std::int32_t>{4, 5, 6}));
    ASSERT_EQ(table.builds.size(), 1u);
    // A build is eight numbers and a name. The values run from 1 to 8, so the fourth weapon being
    // 6 and the sticker 8 fixes where the fields lie.
    EXPECT_EQ(table.builds[0].weapons[3], 6);
    EXPECT_EQ(table.builds[0].sticker, 8);
    EXPECT_EQ(table.builds[0].name, "Rook");
    EXPECT_EQ(table.leg_attachments[0].point[2], 3.0f);
    EXPECT_EQ(table.weapon_muzzles[0].points[0].node, 2);
    const WeaponBlock& block = table.weapon_blocks[0];
    EXPECT_EQ(block.asset, 50);
    EXPECT_EQ(block.streams[3].size(), 3u);
    EXPECT_EQ(block.close, 9);
    EXPECT_EQ(block.clip, 11);
    ASSERT_EQ(block.clip_tracks.size(), 1u);
    EXPECT_EQ(block.clip_tracks[0].node, 6);
    EXPECT_EQ(block.clip_tracks[0].first[1].values, (std::vector<float>{2}));  // first group y
    EXPECT_EQ(block.clip_tracks[0].second[2].values, (std::vector<float>{5})); // second group z
    ASSERT_EQ(table.graph_nodes.size(), 1u);
    EXPECT_EQ(table.graph_nodes[0].id, 100);
    EXPECT_EQ(table.graph_nodes[0].rotate[2], 1.0f);
    EXPECT_EQ(table.graph_nodes[0].children, (std::vector<std::int32_t>{0, -1}));
}

TEST(EntryDecoders, ManifestRoundTrip)
{
    OnePack one(pack_kind_manifest, -1, manifest().bytes);
    AssetManifest manifest;
    std::string error;
    ASSERT_TRUE(pack_load_manifest(one.pack, manifest, error)) << error;
    // Asserted first, because the [] lookups below would add an empty record for an id that is not
    // there.
    ASSERT_EQ(manifest.size(), 2u);
    EXPECT_EQ(manifest.begin()->first, 2);
    EXPECT_EQ(manifest[2].texture_set, 9);
    EXPECT_EQ(manifest[9].dir, "tex/again");
    EXPECT_EQ(manifest[9].pack, "stage02");
}

TEST(EntryDecoders, MissingEntriesAndEveryPrefixFailCleanly)
{
    for (const Kind& kind : kinds()) {
        const std::vector<std::uint8_t> payload = kind.encode().bytes;
        // This pack opens normally but holds an entry of another kind, so the loader gets as far
        // as the lookup and fails there.
        OnePack empty(pack_kind_sexp, -1, {});
        std::string error;
        EXPECT_FALSE(kind.load(empty.pack, error));
        std::string expected = "pack stage01 has no " + std::string(kind.word);
        // Kinds without an id leave it out of the text: "pack stage01 has no model set 501", but
        // "pack stage01 has no manifest".
        if (kind.id >= 0) {
            expected += " " + std::to_string(kind.id);
        }
        EXPECT_EQ(error, expected);
        // Every prefix, as the whole pack with its one entry's size cut: written plainly,
        // since a flushed write per prefix would take most of a minute.
        OnePack whole(kind.kind, kind.id, payload);
        std::string image = qt_test::read_file(whole.pack.path);
        // Another folder but the same file name, so the whole pack stays untouched and the
        // messages still say stage01.
        const std::string cut_path = (whole.dir / "cut" / "stage01.pack").string();
        for (std::size_t cut = 0; cut < payload.size(); ++cut) {
            // The size field is 64 bits wide, so exactly eight bytes have to be copied over it.
            const std::uint64_t size = cut;
            // The pack's single entry record comes right after the header. Just its size changes
            // and the payload stays in the file, so a decoder that ignored the size would still
            // find all the bytes and wrongly succeed.
            std::memcpy(image.data() + kPackHeaderSize + kEntryDataSizeOffset, &size, sizeof size);
            qt_test::write_file(cut_path, image);
            PackFile one;
            // The altered size must not stop the pack from opening, or the decoder under test
            // would not be reached.
            ASSERT_TRUE(pack_file_open(cut_path, one, error)) << error;
            EXPECT_FALSE(kind.load(one, error)) << kind.word << " " << cut;
            EXPECT_EQ(error, "pack stage01: short " + std::string(kind.word)) << cut;
        }
        std::vector<std::uint8_t> longer = payload;
        // One byte too many is allowed: the loaders need the whole record but do not demand that
        // the entry ends there.
        longer.push_back(0xee);
        OnePack extra(kind.kind, kind.id, longer);
        EXPECT_TRUE(kind.load(extra.pack, error)) << kind.word << ": " << error;
    }
}

TEST(EntryDecoders, BrokenCrossReferencesAreNamed)
{
    // payload is valid in all but one place, and message is the complete error text, so a test
    // fails as well when another check reports first.
    struct Case {
        std::uint32_t kind;
        std::int32_t id;
        Encoder payload;
        Loader load;
        const char* message;
    };
    const Loader model = [](const PackFile& p, std::string& e) {
        CookedModelSet out;
        return pack_load_model_set(p, 501, out, e);
    };
    const Loader grid = [](const PackFile& p, std::string& e) {
        CollisionGrid out;
        return pack_load_collision_grid(p, 12, out, e);
    };
    const Loader fighter = [](const PackFile& p, std::string& e) {
        FighterTable out;
        return pack_load_fighter_table(p, out, e);
    };
    const Loader motion = [](const PackFile& p, std::string& e) {
        MotionSet out;
        return pack_load_motion_set(p, 77, out, e);
    };
    // model_set(2, 1) starts one triangle at 1, so it would end at 2 of 1. With node_parent 2 the
    // parent is out of range for two nodes; with 1 it is in range, but node 1 is its own parent. A
    // terminator of 0 leaves the refs as {0, 0}, a run without an end, while a cell0 of 5 starts
    // beyond both refs. Kind 49152 in the motion case is kMotionChannelCubicC, whose single key
    // comes with two values.
    const std::vector<Case> cases = {
        {pack_kind_model_set, 501, model_set(3), model,
         "pack stage01: broken model set 501: object 0 index 2 names vertex 3 of 3"},
        {pack_kind_model_set, 501, model_set(2, 1), model,
         "pack stage01: broken model set 501: object 0 section 0 runs outside its 1 triangles"},
        {pack_kind_model_set, 501, model_set(2, 0, 2), model,
         "pack stage01: broken model set 501: object 0 node 1 has parent 2 of 2"},
        {pack_kind_model_set, 501, model_set(2, 0, 1), model,
         "pack stage01: broken model set 501: object 0 has a parent loop"},
        {pack_kind_model_set, 501, model_set(2, 0, 0, 2), model,
         "pack stage01: broken model set 501: object 0 node 1 sections run outside its 1 sections"},
        {pack_kind_collision_grid, 12, collision_grid(0, 1), grid,
         "pack stage01: broken collision grid 12: grid ref 0 names triangle 1 of 1"},
        {pack_kind_collision_grid, 12, collision_grid(0, 0, 0), grid,
         "pack stage01: broken collision grid 12: grid cell 0 starts a run at 0 with no -1 after it in 2 "
         "refs"},
        {pack_kind_collision_grid, 12, collision_grid(5), grid,
         "pack stage01: broken collision grid 12: grid cell 0 starts a run at 5 with no -1 after it in 2 "
         "refs"},
        {pack_kind_fighter_table, -1, fighter_table(1), fighter,
         "pack stage01: broken fighter table: leg-graphs 0 names graph node 1 of 1"},
        {pack_kind_motion_set, 77, motion_set({1, 2}), motion,
         "pack stage01: broken motion set 77: clip 0 track 0: a channel of kind 49152 has 1 keys but 2 "
         "values"},
    };
    for (const Case& c : cases) {
        OnePack one(c.kind, c.id, c.payload.bytes);
        std::string error;
        EXPECT_FALSE(c.load(one.pack, error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
    // An entry named after the file it was cooked from names it: the file a user can fix.
    OnePack named(pack_kind_model_set, 501, model_set(3).bytes, "models/stages/0501_yard.gltf");
    std::string error;
    // The entries in the table above have no name, so their messages go straight from the id to
    // the problem. With a name, "from" and that name come in between.
    EXPECT_FALSE(model(named.pack, error));
    EXPECT_EQ(error,
              "pack stage01: broken model set 501 from models/stages/0501_yard.gltf: object 0 index 2 names "
              "vertex 3 of 3");
}

TEST(EntryDecoders, SmallestPayloads)
{
    std::string error;
    // Three zero words: asset, first slot and an object count of 0. The payload says asset 0 while
    // the entry is asked for as 4, so the id that counts for loading is the entry's own.
    OnePack model(pack_kind_model_set, 4, std::vector<std::uint8_t>(12, 0));
    CookedModelSet set;
    EXPECT_TRUE(pack_load_model_set(model.pack, 4, set, error));
    // The 108 bytes are 40 for the asset, dimensions, cell size and centre, 24 for six array
    // counts and 44 for the surface masks.
    OnePack grid(pack_kind_collision_grid, 4, std::vector<std::uint8_t>(108, 0));
    CollisionGrid collision;
    EXPECT_TRUE(pack_load_collision_grid(grid.pack, 4, collision, error));
    // Eight bytes for the two distances and 20 for each of the eight stages: name length, two ids
    // and two array counts.
    OnePack stage(pack_kind_stage_table, -1, std::vector<std::uint8_t>(168, 0));
    StageTable table;
    EXPECT_TRUE(pack_load_stage_table(stage.pack, table, error));
    // Twenty-nine zero counts of four bytes: 23 id lists, then paint rows, builds, leg
    // attachments, muzzles, weapon blocks and graph nodes.
    OnePack fighter(pack_kind_fighter_table, -1, std::vector<std::uint8_t>(116, 0));
    FighterTable fighters;
    EXPECT_TRUE(pack_load_fighter_table(fighter.pack, fighters, error));
    OnePack manifest(pack_kind_manifest, -1, std::vector<std::uint8_t>(4, 0));
    AssetManifest assets;
    EXPECT_TRUE(pack_load_manifest(manifest.pack, assets, error));
    // A negative id is left out of the message, as for the kinds that have none.
    EXPECT_FALSE(pack_load_model_set(model.pack, -5, set, error));
    EXPECT_EQ(error, "pack stage01 has no model set");
}

// A record count is bounded by the bytes its records take at least in the payload, not by
// one byte per record: one byte short of count records and nothing is allocated for them.
// The least sizes are counted here from the formats, apart from the decoders' constants.
TEST(EntryDecoders, CountsNeedTheLeastBytesOfTheirRecords)
{
    struct Case {
        const char* name;
        std::function<Encoder(std::uint32_t)> head; // the payload up to and with the count
        std::uint64_t least;                        // payload bytes one record takes at least
        std::size_t tail;                           // bytes of the structure after the records
        std::function<std::size_t(const std::vector<std::uint8_t>&, bool&)> decode; // records read
    };
    // The least sizes count each string and array as its 4-byte length. A model object is a slot,
    // a centre and four counts: 4 + 12 + 16 = 32. A motion track is flags, one byte and nine
    // absent channels: 4 + 1 + 9 * 13 = 122. A build is eight numbers and a name, 36, and a
    // manifest record is four numbers and three strings, 28.
    const std::vector<Case> cases = {
        {"model objects", [](std::uint32_t n) { return std::move(Encoder().i32(1).i32(2).u32(n)); }, 32, 0,
         [](const std::vector<std::uint8_t>& bytes, bool& ok) {
             PackEntryReader reader(bytes.data(), bytes.size());
             CookedModelSet out;
             decode_model_set_payload(reader, out);
             ok = reader.ok;
             return out.objects.size();
         }},
        {"model sections",
         [](std::uint32_t n) {
             Encoder e;
             // One object with no vertices and no indices comes first, so that n is the count of
             // its sections. The tail of 4 bytes is the node count that follows them.
             e.i32(1).i32(2).u32(1).i32(0).f32(0).f32(0).f32(0).u32(0).u32(0).u32(n);
             return e;
         },
         80, 4,
         [](const std::vector<std::uint8_t>& bytes, bool& ok) {
             PackEntryReader reader(bytes.data(), bytes.size());
             CookedModelSet out;
             decode_model_set_payload(reader, out);
             ok = reader.ok;
             // A decode that fails may leave no object at all, so the first one is not touched
             // before this check.
             return out.objects.empty() ? 0 : out.objects[0].sections.size();
         }},
        {"motion tracks", [](std::uint32_t n) { return std::move(Encoder().i32(1).u32(0).u32(1).u32(n)); },
         122, 0,
         [](const std::vector<std::uint8_t>& bytes, bool& ok) {
             PackEntryReader reader(bytes.data(), bytes.size());
             MotionSet out;
             decode_motion_set_payload(reader, out);
             ok = reader.ok;
             return out.clips.empty() ? 0 : out.clips[0].size();
         }},
        {"fighter builds",
         [](std::uint32_t n) {
             Encoder e;
             for (int list = 0; list < 24; ++list)
                 e.u32(0); // 23 lists and the paint rows
             // u32 returns a reference to e, and returning that as it stands would copy the
             // encoder; the move avoids it. The tail of 16 covers the four counts after the
             // builds.
             return std::move(e.u32(n));
         },
         36, 16,
         [](const std::vector<std::uint8_t>& bytes, bool& ok) {
             PackEntryReader reader(bytes.data(), bytes.size());
             FighterTable out;
             decode_fighter_table_payload(reader, out);
             ok = reader.ok;
             return out.builds.size();
         }},
        {"graph nodes",
         [](std::uint32_t n) {
             Encoder e;
             // These are the 23 lists plus paint rows, builds, leg attachments, muzzles and weapon
             // blocks.
             for (int list = 0; list < 28; ++list)
                 e.u32(0); // everything before the nodes, empty
             return std::move(e.u32(n));
         },
         60, 0,
         [](const std::vector<std::uint8_t>& bytes, bool& ok) {
             PackEntryReader reader(bytes.data(), bytes.size());
             FighterTable out;
             decode_fighter_table_payload(reader, out);
             ok = reader.ok;
             return out.graph_nodes.size();
         }},
        {"manifest records", [](std::uint32_t n) { return std::move(Encoder().u32(n)); }, 28, 0,
         [](const std::vector<std::uint8_t>& bytes, bool& ok) {
             PackEntryReader reader(bytes.data(), bytes.size());
             AssetManifest out;
             decode_manifest_payload(reader, out);
             ok = reader.ok;
             return out.size(); // all ids 0: one entry when the records are read
         }},
    };
    constexpr std::uint32_t count = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = c.head(count).bytes;
        // Leaves the records one byte short. For model objects that is 40 * 32 - 1 = 1279 bytes,
        // far more than 40, so a bound of one byte per record would let the count through.
        bytes.resize(bytes.size() + count * c.least - 1);
        bool ok = true;
        EXPECT_EQ(c.decode(bytes, ok), 0u);
        EXPECT_FALSE(ok);
        // Supplies the missing byte and the tail. The added bytes are zero, so each record reads
        // as an empty one of least size and the same count is now accepted.
        bytes.resize(bytes.size() + 1 + c.tail);
        const std::size_t read = c.decode(bytes, ok);
        EXPECT_TRUE(ok);
        // Forty manifest records with id 0 replace one another, which leaves a single entry.
        EXPECT_EQ(read, std::string_view(c.name) == "manifest records" ? 1u : count);
    }
}

// The seeds of the entry decoders' fuzz target are entries the encoders above write. With
// QUARRYTIDE_WRITE_FUZZ_SEEDS set to a folder they are written there afresh; the committed
// ones must still decode, so the fuzzer starts from real entries.
TEST(EntryDecoders, FuzzSeedsAreRealEntries)
{
    // Without the variable nothing is written, and the test goes straight on to the stored seeds.
    if (const char* out = std::getenv("QUARRYTIDE_WRITE_FUZZ_SEEDS")) {
        for (const Kind& kind : kinds()) {
            std::string name = kind.word;
            // "model set" becomes the file name "model_set". The reading loop below makes the same
            // change, and the two must stay alike for a rewritten seed to be found.
            std::replace(name.begin(), name.end(), ' ', '_');
            const std::vector<std::uint8_t> bytes = kind.encode().bytes;
            qt_test::write_file(std::filesystem::path(out) / name,
                                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
    }
    const char* fixtures = std::getenv("QT_TEST_FIXTURES");
    ASSERT_NE(fixtures, nullptr);
    // The seeds are found relative to the fixtures folder. They are read from here even when fresh
    // ones were just written elsewhere, so new seeds count once they are in this folder.
    const std::filesystem::path seeds = std::filesystem::path(fixtures) / "../../fuzz/corpus/fuzz_pack_entry";
    for (const Kind& kind : kinds()) {
        std::string name = kind.word;
        std::replace(name.begin(), name.end(), ' ', '_');
        SCOPED_TRACE(name);
        const std::string bytes = qt_test::read_file(seeds / name);
        // A seed file is the bare payload without a pack around it, so it is wrapped under its
        // kind and id before the loader can look it up.
        OnePack one(kind.kind, kind.id, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        std::string error;
        EXPECT_TRUE(kind.load(one.pack, error)) << error;
    }
}
