#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/run/scene_draw_frame.h"
#include "battle/scene/draw_command_scene.h"
#include "battle/scene/draw_push_words.h"
#include "battle/scene/draw_snapshot.h"
#include "battle/scene/scenery.h"
#include "battle/scene/support/recording_renderer.h"
#include "model/fighter_part.h"
#include "packs/fighter_table.h"
#include "render/renderer_ui_scale.h"

// Whole frames of tiny scenes through scene_draw_frame, read back command by command from the
// renderer's recorded scene draw list. Every expected value follows from the draw rules: the
// bucket order, each builder's fixed state, the blend and program choice from the flags, and
// the blocks placed one after the other on 16-byte boundaries.

namespace {

constexpr std::int32_t kStreamBodyMesh = 10; // + fighter slot
constexpr std::int32_t kStreamStickerMesh = 100;
constexpr std::int32_t kStreamStageMesh = 30;
constexpr std::int32_t kStreamShadowMesh = 31;
constexpr std::int32_t kStreamTextureBase = 77;
constexpr std::int32_t kStreamStageTexture = 580;   // scene texture 3 + 77
constexpr std::int32_t kStreamReflectTexture = 524; // scene texture 24
constexpr std::uint32_t kStreamBackMountFlag = 1u << 2;

constexpr std::uint32_t kStreamFfMeshSize = 288;
constexpr std::uint32_t kStreamFogSize = 144;
constexpr std::uint32_t kStreamSkinnedSize = 1552;
constexpr std::uint32_t kStreamOpticalSize = 1472;
constexpr std::uint32_t kStreamEffoptSize = 336;
constexpr std::int32_t kStreamBumpTexture = 55;

using qt_test::kDefaultSlot;
using qt_test::SlotTuple;

ModelNode stream_node(std::int32_t first, std::int32_t count, std::int32_t group_1)
{
    ModelNode n{};
    n.parent = -1;
    n.scale[0] = n.scale[1] = n.scale[2] = 1.0f;
    n.first_section = first;
    n.section_count = count;
    n.opaque_count = group_1;
    return n;
}

ModelSection stream_section(std::int32_t first_triangle, std::int32_t triangles, std::uint32_t flags)
{
    ModelSection s;
    s.flags = flags;
    s.first_triangle = first_triangle;
    s.triangle_count = triangles;
    return s;
}

StageObject stream_stage_row(std::int32_t model, std::int32_t layer)
{
    StageObject row;
    row.model = model;
    row.layer = layer;
    row.lods[0] = model;
    row.lods[1] = row.lods[2] = -1;
    for (std::int32_t& zone : row.zones)
        zone = 1;
    return row;
}

// What one command must hold; the constant block's offset is worked out from the sizes.
struct StreamExpect {
    const char* what = "";
    std::uint8_t program = 0;
    std::int32_t mesh = -1;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint8_t blend = 0;
    std::uint8_t depth_test = 1;
    std::uint8_t depth_write = 0;
    std::uint8_t cull = 1;
    std::uint8_t stencil = 0;
    std::uint32_t shader_flags = 0;
    std::uint32_t stage_modes = 0;
    std::int32_t tint = -1;
    std::array<SlotTuple, 4> slots = qt_test::kDefaultSlots;
    std::uint32_t block_size = 0;
    std::uint8_t copy_first = 0;
};

constexpr SlotTuple kStreamReflectSlot = {kStreamReflectTexture, 1, 1, 0};
constexpr SlotTuple kStreamSceneCopySlot = {-3, 0, 0, 1};

// Stage object 200 (bucket 1): section 0 lit, alpha-blended with a stage texture of no
// address bits (group 1); section 1 unlit (bit 8) and additive (bit 9) without textures
// (group 3). Bucket 1 draws without depth writes for both.
const StreamExpect kStreamStageLit = {
    .what = "stage lit",
    .program = 0,
    .mesh = kStreamStageMesh,
    .first = 30,
    .count = 6,
    .blend = 1,
    .shader_flags = 0x10u | 0x6u,
    .stage_modes = 0x01u,
    .slots = {SlotTuple{kStreamStageTexture, 0, 0, 0}, kDefaultSlot, kDefaultSlot, kDefaultSlot},
    .block_size = kStreamFfMeshSize,
};
const StreamExpect kStreamStageUnlit = {
    .what = "stage unlit",
    .program = 1,
    .mesh = kStreamStageMesh,
    .first = 60,
    .count = 15,
    .blend = 2,
    .shader_flags = 0x6u,
    .block_size = kStreamFogSize,
};
// The sticker (bucket 2, flags 0x400 | 0x20): the opaque branch of bit 10 with depth writes,
// bit 0 for bucket 2, lit; the first untextured stage gets byte 15 for the tint bit.
const StreamExpect kStreamSticker = {
    .what = "sticker",
    .program = 0,
    .mesh = kStreamStickerMesh,
    .count = 12,
    .blend = 0,
    .depth_write = 1,
    .shader_flags = 0x1u | 0x10u | 0x8006u,
    .stage_modes = 0x0Fu,
    .block_size = kStreamFfMeshSize,
};
// The body (bucket 4): the skinned builder's fixed state, slot 1 the reflection texture.
const StreamExpect kStreamBody0 = {
    .what = "body 0",
    .program = 9,
    .mesh = kStreamBodyMesh,
    .first = 6,
    .count = 9,
    .depth_write = 1,
    .stencil = 1,
    .shader_flags = 5u,
    .slots = {kDefaultSlot, kStreamReflectSlot, kDefaultSlot, kDefaultSlot},
    .block_size = kStreamSkinnedSize,
};
const StreamExpect kStreamBody1 = {
    .what = "body 1",
    .program = 9,
    .mesh = kStreamBodyMesh,
    .first = 18,
    .count = 3,
    .depth_write = 1,
    .stencil = 1,
    .shader_flags = 5u,
    .slots = {kDefaultSlot, kStreamReflectSlot, kDefaultSlot, kDefaultSlot},
    .block_size = kStreamSkinnedSize,
};
// Stage object 201 (bucket 7): one depth-pass volume (the eye is not inside its empty box),
// then the closing stencil pass over the screen.
const StreamExpect kStreamVolume = {
    .what = "volume",
    .program = 11,
    .mesh = kStreamShadowMesh,
    .first = 90,
    .count = 3,
    .blend = 3,
    .cull = 0,
    .stencil = 2,
    .block_size = kStreamFfMeshSize,
};
const StreamExpect kStreamClosing = {
    .what = "closing", .program = 12, .blend = 1, .depth_test = 0, .cull = 0, .stencil = 4};

struct StreamFixture : ::testing::Test {
    qt_test::RecordingRenderer rec;
    std::unique_ptr<Scenery> scenery = std::make_unique<Scenery>();
    FighterTable table;
    StageEntry row;
    std::unique_ptr<DrawSnapshot> snapshot = std::make_unique<DrawSnapshot>();

    StreamFixture()
    {
        scenery_init(*scenery);
        GraphNode root;
        root.matrix = 0;
        root.flags = kStreamBackMountFlag;
        table.graph_nodes = {root};
        for (int k = 0; k < 2; ++k) {
            SceneFighter& f = scenery->fighters[k];
            f.table = &table;
            f.leg_graph = 0;
            f.motions[kMotionLeg].slot_clips.assign(29, 0);
            f.motions[kMotionLeg].clips.resize(1);
            CookedModelSet& body = f.part_sets[kPartBody];
            body.objects.resize(1);
            body.objects[0].nodes = {stream_node(0, 2, 2)};
            body.objects[0].sections = {stream_section(2, 3, 0), stream_section(6, 1, 0)};
            f.part_meshes[kPartBody].mesh_ids = {kStreamBodyMesh + k};
            f.part_present[kPartBody] = 1;
            f.sticker_set.objects.resize(1);
            f.sticker_set.objects[0].nodes = {stream_node(0, 1, 1)};
            f.sticker_set.objects[0].sections = {stream_section(0, 4, 0)};
            f.sticker_meshes.mesh_ids = {kStreamStickerMesh + k};
        }

        StageModelSet& set = scenery->stage_model_set;
        set.row = &row;
        set.model_set.first_slot = 200;
        set.texture_base = kStreamTextureBase;
        set.model_set.objects.resize(2);
        ModelObject& lit = set.model_set.objects[0];
        lit.slot = 0;
        lit.nodes = {stream_node(0, 2, 1)};
        ModelSection textured = stream_section(10, 2, 0);
        textured.tex[0] = 3;
        textured.ambient = 0x336699;
        textured.power = 0.75f;
        lit.sections = {textured, stream_section(20, 5, 0x300)};
        ModelObject& volume = set.model_set.objects[1];
        volume.slot = 1;
        volume.nodes = {stream_node(0, 1, 1)};
        volume.sections = {stream_section(30, 1, 0)};
        set.meshes.mesh_ids = {kStreamStageMesh, kStreamShadowMesh};
        row.objects = {stream_stage_row(200, 1), stream_stage_row(201, 7)};

        for (const std::int32_t key : {kStreamTextureBase + 3, 24}) {
            const std::string name = "s/" + std::to_string(key) + ".png";
            scenery->texture_names[key] = name;
            scenery->texture_cache.ids[name] = 500 + key;
        }
    }

    FighterDrawRecord& present(int k)
    {
        FighterDrawRecord& r = snapshot->fighters[k];
        r.present = 1;
        r.pose.node_flags[0][0] = 1;
        r.pose.mount_flags[4] = 1;
        return r;
    }

    void select(std::int32_t selector)
    {
        scenery->stage = selector;
        scenery->stage_model_set.selector = selector;
    }

    const RecordedFrame& draw(int views = 1)
    {
        SceneView v[2];
        v[0].rect = {0.0f, 0.0f, 320.0f, 480.0f};
        v[1].rect = {320.0f, 0.0f, 320.0f, 480.0f};
        if (views == 1)
            v[0].rect = {0.0f, 0.0f, 640.0f, 480.0f};
        EXPECT_TRUE(scene_draw_frame(*scenery, rec.renderer, v, views, snapshot.get(), "", 20.0f, 0.0f));
        return rec.record.frames.back();
    }
};

float stream_float(const SceneDrawList& list, std::uint32_t at)
{
    float f = 0.0f;
    std::memcpy(&f, list.arena.data() + at, sizeof f);
    return f;
}

// The commands against the expectations, in order, with each block placed at the next 16-byte
// boundary after the one before (blocks of size 0 take no room).
void stream_check(const SceneDrawList& list, const std::vector<StreamExpect>& expected)
{
    ASSERT_EQ(list.records.size(), expected.size());
    std::uint32_t cursor = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const SceneDraw& d = list.records[i];
        const StreamExpect& e = expected[i];
        SCOPED_TRACE(std::to_string(i) + " " + e.what);
        EXPECT_EQ(d.program, e.program);
        EXPECT_EQ(d.mesh, e.mesh);
        EXPECT_EQ(d.first, e.first);
        EXPECT_EQ(d.count, e.count);
        EXPECT_EQ(d.blend, e.blend);
        EXPECT_EQ(d.depth_test, e.depth_test);
        EXPECT_EQ(d.depth_write, e.depth_write);
        EXPECT_EQ(d.cull, e.cull);
        EXPECT_EQ(d.stencil, e.stencil);
        const DrawPushWords words = draw_push_words_read(d);
        EXPECT_EQ(words.shader_flags, e.shader_flags);
        EXPECT_EQ(words.stage_modes, e.stage_modes);
        EXPECT_EQ(words.tint, e.tint);
        EXPECT_EQ(words.reserved, 0u);
        EXPECT_EQ(qt_test::slots_of(d), e.slots);
        EXPECT_EQ(d.data_length, e.block_size);
        if (e.block_size != 0) {
            cursor = (cursor + 15u) & ~15u;
            EXPECT_EQ(d.data_offset, cursor);
            cursor += e.block_size;
        }
        EXPECT_EQ(d.after_post, 0);
        EXPECT_EQ(d.after_focus, 0);
        EXPECT_EQ(d.grab_before, e.copy_first);
    }
    EXPECT_EQ(list.arena.size(), cursor);
}

TEST_F(StreamFixture, AStageAndAFighterInOneView)
{
    present(0);
    const RecordedFrame& frame = draw();
    stream_check(frame.list, {kStreamStageLit, kStreamStageUnlit, kStreamSticker, kStreamBody0, kStreamBody1,
                              kStreamVolume, kStreamClosing});
    if (HasFatalFailure())
        return;
    const SceneDrawList& list = frame.list;
    // The stage object's ff_mesh block: its world is the identity it was placed by, then its
    // primitive's colour 0x336699 and shade.
    const std::uint32_t lit = list.records[0].data_offset;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(stream_float(list, lit + 4u * std::uint32_t(i)), i % 5 == 0 ? 1.0f : 0.0f) << i;
    EXPECT_FLOAT_EQ(stream_float(list, lit + 256), 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(stream_float(list, lit + 260), 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(stream_float(list, lit + 264), 0x99 / 255.0f);
    EXPECT_EQ(stream_float(list, lit + 268), 1.0f);
    EXPECT_EQ(stream_float(list, lit + 272), 0.75f);
    // The skinned block's 18 bone matrices after the projection and world x view: identities.
    const std::uint32_t body = list.records[3].data_offset;
    for (int bone = 0; bone < 18; ++bone)
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(stream_float(list, body + 128u + 64u * std::uint32_t(bone) + 4u * std::uint32_t(i)),
                      i % 5 == 0 ? 1.0f : 0.0f)
                << bone << " " << i;
    // One view: the frame record holds no view count, the single rect the whole screen.
    EXPECT_EQ(frame.params.view_count, 0);
    EXPECT_EQ(frame.params.scene_rect[2], 640.0f);
}

TEST_F(StreamFixture, TwoViewsDrawTheSceneTwiceInTheirOwnRanges)
{
    present(0);
    const RecordedFrame& frame = draw(2);
    const std::vector<StreamExpect> one = {kStreamStageLit, kStreamStageUnlit, kStreamSticker, kStreamBody0,
                                           kStreamBody1,    kStreamVolume,     kStreamClosing};
    std::vector<StreamExpect> both = one;
    both.insert(both.end(), one.begin(), one.end());
    stream_check(frame.list, both);
    EXPECT_EQ(frame.params.view_count, 2);
    const std::uint32_t per_view = std::uint32_t(one.size());
    for (std::uint32_t v = 0; v < 2; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(frame.params.views[v].first, v * per_view);
        EXPECT_EQ(frame.params.views[v].count, per_view);
        EXPECT_EQ(frame.params.views[v].rect[0], 320.0f * float(v));
    }
}

TEST_F(StreamFixture, AWarpingFighterDrawsThroughTheSceneCopy)
{
    FighterDrawRecord& r = present(0);
    r.warp_state = 1;
    r.warp_timer = 30.0f; // half-way in: overlay alpha 127
    r.warp_centre[1] = 4.0f;
    r.warp_radius = 5.0f;
    r.warp_strength = 0.625f;
    // The body in bucket 5: the warp builder's fixed state, the scene copy in slot 1 and the
    // reflection texture in slot 3; only the first command asks for the copy.
    StreamExpect warp0 = {
        .what = "warp 0",
        .program = 14,
        .mesh = kStreamBodyMesh,
        .first = 6,
        .count = 9,
        .depth_write = 1,
        .stencil = 1,
        .shader_flags = 1u,
        .slots = {kDefaultSlot, kStreamSceneCopySlot, kDefaultSlot, kStreamReflectSlot},
        .block_size = kStreamOpticalSize,
        .copy_first = 1,
    };
    StreamExpect warp1 = warp0;
    warp1.what = "warp 1";
    warp1.first = 18;
    warp1.count = 3;
    warp1.copy_first = 0;
    // The overlay in bucket 8 with the fade colour: bucket 8 sets bit 0; alpha-blended with
    // depth writes; the tint word is the fade colour since the sticker has bit 5.
    const StreamExpect overlay = {
        .what = "warp overlay",
        .program = 0,
        .mesh = kStreamStickerMesh,
        .count = 12,
        .blend = 1,
        .depth_write = 1,
        .shader_flags = 0x1u | 0x10u | 0x6u,
        .stage_modes = 0x0Fu,
        .tint = std::int32_t((127u << 24) | 0xFFFFFFu),
        .block_size = kStreamFfMeshSize,
    };
    const RecordedFrame& frame = draw();
    stream_check(frame.list,
                 {kStreamStageLit, kStreamStageUnlit, warp0, warp1, kStreamVolume, kStreamClosing, overlay});
    if (HasFatalFailure())
        return;
    // The optical block after projection, view, world and 18 bones: 0.5, the strength, 0, 1;
    // three vectors on, the warp sphere, then its radius + 4.
    const SceneDrawList& list = frame.list;
    const std::uint32_t at = list.records[2].data_offset + 3u * 64u + 18u * 64u;
    EXPECT_EQ(stream_float(list, at), 0.5f);
    EXPECT_EQ(stream_float(list, at + 4), 0.625f);
    EXPECT_EQ(stream_float(list, at + 12), 1.0f);
    const float sphere[4] = {0.0f, 4.0f, 0.0f, 5.0f};
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(stream_float(list, at + 64 + 4 * i), sphere[i]) << i;
    EXPECT_EQ(stream_float(list, at + 80), 9.0f);
}

TEST_F(StreamFixture, ANightSelectorDrawsNoFighterShadowVolumes)
{
    present(0);
    present(1);
    // Fighter 0 casts one volume from pose matrix 0; fighter 1 has no shadow model.
    scenery->shadow_nodes = {{0, 0, {}}};
    SceneFighter& f = scenery->fighters[0];
    f.shadow_root = 0;
    f.shadows[0].on = true;
    f.shadows[0].mesh = kStreamShadowMesh;
    f.shadows[0].model.nodes = {stream_node(0, 1, 1)};
    f.shadows[0].model.sections = {stream_section(4, 2, 0)};
    for (const std::int32_t selector : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(selector);
        select(selector);
        const RecordedFrame& frame = draw();
        int volumes = 0;
        int stage_volumes = 0;
        for (const SceneDraw& d : frame.list.records) {
            volumes += d.program == 10 ? 1 : 0;
            stage_volumes += d.program == 11 ? 1 : 0;
        }
        EXPECT_EQ(volumes, selector % 2 == 0 ? 2 : 0); // the depth-fail pair
        EXPECT_EQ(stage_volumes, 1);                   // the stage's own volume is no fighter's shadow
    }
}

// A stage object in the effect bucket (6) with two primitives: the effect builder's fixed
// state, the scene copy in slot 1 and the bump texture in slot 3. Its first command copies the
// scene only when the warp bucket before it added no command; the second never does.
TEST_F(StreamFixture, TheEffectBucketCopiesTheSceneOnlyWhenNoWarpDid)
{
    scenery->system_textures[0] = kStreamBumpTexture;
    row.objects = {stream_stage_row(202, 6)};
    ModelObject effect;
    effect.slot = 2;
    effect.nodes = {stream_node(0, 2, 2)};
    effect.sections = {stream_section(40, 2, 0), stream_section(50, 1, 0)};
    scenery->stage_model_set.model_set.objects.push_back(effect);
    scenery->stage_model_set.meshes.mesh_ids.push_back(32);

    StreamExpect effect0 = {
        .what = "effect 0",
        .program = 16,
        .mesh = 32,
        .first = 120,
        .count = 6,
        .stencil = 1,
        .shader_flags = 1u,
        .slots = {kDefaultSlot, kStreamSceneCopySlot, kDefaultSlot, SlotTuple{kStreamBumpTexture, 0, 0, 0}},
        .block_size = kStreamEffoptSize,
    };
    StreamExpect effect1 = effect0;
    effect1.what = "effect 1";
    effect1.first = 150;
    effect1.count = 3;

    // No fighter: bucket 5 is empty, so the effect bucket takes the copy.
    effect0.copy_first = 1;
    stream_check(draw().list, {effect0, effect1});

    // A warping fighter: its first warp command copied the scene already.
    FighterDrawRecord& r = present(0);
    r.warp_state = 2;
    r.warp_timer = 10.0f;
    const RecordedFrame& frame = draw();
    ASSERT_EQ(frame.list.records.size(), 5u); // two warps, two effects, the overlay
    EXPECT_EQ(frame.list.records[0].grab_before, 1);
    EXPECT_EQ(frame.list.records[1].grab_before, 0);
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(frame.list.records[i].program, 16) << i;
        EXPECT_EQ(frame.list.records[i].grab_before, 0) << i;
    }
}

// Stage object 200 in the cockpit bucket (11): its untextured primitive draws with the
// ff_mesh block, whose view is the mirror (1, 1, -1) and whose projection drops the user's
// widening (fov_delta) and the roll: 1 / tan(fov / 2) from the unwidened field of view.
TEST_F(StreamFixture, TheCockpitLayerTakesTheUnwidenedProjection)
{
    row.objects = {stream_stage_row(200, 11)};
    struct Case {
        float fov;
        float widening;
        float roll;
        float y_scale; // projection[5]
    };
    const float kDeg = 3.14159265358979f / 180.0f;
    const Case cases[] = {
        {60.0f, 8.0f, 0.3f, 1.0f / std::tan(26.0f * kDeg)},
        {60.0f, 0.0f, 0.0f, 1.0f / std::tan(30.0f * kDeg)},
        {40.0f, -12.0f, 0.0f, 1.0f / std::tan(26.0f * kDeg)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widening);
        SceneView view;
        view.rect = {0.0f, 0.0f, 640.0f, 480.0f};
        view.camera.fov = c.fov;
        view.camera.fov_delta = c.widening;
        view.camera.roll = c.roll;
        ASSERT_TRUE(scene_draw_frame(*scenery, rec.renderer, &view, 1, snapshot.get(), "", 20.0f, 0.0f));
        const SceneDrawList& list = rec.record.frames.back().list;
        const SceneDraw* cockpit = nullptr;
        for (const SceneDraw& d : list.records)
            if (d.after_focus == 1 && d.program == 0)
                cockpit = &d;
        ASSERT_NE(cockpit, nullptr);
        EXPECT_EQ(cockpit->depth_test, 0);
        const std::uint32_t at = cockpit->data_offset;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(stream_float(list, at + 64u + 4u * std::uint32_t(i)),
                      i == 10 ? -1.0f : (i % 5 == 0 ? 1.0f : 0.0f))
                << i;
        EXPECT_NEAR(stream_float(list, at + 128u + 20u), c.y_scale, 1e-5f);
        const float aspect = renderer_ui_scale(rec.renderer, 0.0f, 0.0f, 640.0f, 480.0f);
        EXPECT_NEAR(stream_float(list, at + 128u), c.y_scale / aspect, 1e-5f);
    }
}

// The frame keeps each texture key's id for itself only: a key named anew between two frames
// (a load) reaches the next frame's commands.
TEST_F(StreamFixture, ATextureNamedAnewBetweenFramesReachesTheNextFrame)
{
    present(0);
    EXPECT_EQ(draw().list.records[0].textures[0].texture, kStreamStageTexture);
    scenery->texture_names[kStreamTextureBase + 3] = "s/renamed.png";
    scenery->texture_cache.ids["s/renamed.png"] = 901;
    EXPECT_EQ(draw().list.records[0].textures[0].texture, 901);
}

} // namespace
