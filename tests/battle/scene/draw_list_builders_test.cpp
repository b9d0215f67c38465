/*
 * Runs the skinned, warp, effect and shadow builders on small scenes and checks the records they
 * add to the draw list. A test sets flags, textures or bounds, calls a builder, asserts the number
 * of records before it indexes them, and then compares their state. The builders differ in what
 * they cull, which flags they read and how many records a primitive gives, and the tests pin those
 * differences. The last two tests cover the byte layout of the push words and the step from
 * triangle ranges to index ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "battle/scene/constant_blocks.h"
#include "battle/scene/draw_command_scene.h"
#include "battle/scene/draw_push_words.h"
#include "battle/scene/effect_draw_list_build.h"
#include "battle/scene/shadow_draw_list_build.h"
#include "battle/scene/skinned_draw_list_build.h"
#include "battle/scene/warp_draw_list_build.h"

namespace {

using qt_test::kDefaultSlot;
using qt_test::kDefaultSlots;
using qt_test::SlotTuple;

constexpr std::uint32_t bb(int n)
{
    return 1u << n;
}

// Expected state of one record, filled by position, so the order of the fields matters to each
// braced list below. block is the expected data_length, 0 for a record without constants.
struct BuilderExpect {
    int program, blend, depth_test, depth_write, cull, stencil;
    std::uint32_t shader_flags;
    std::array<SlotTuple, 4> slots;
    std::uint32_t block;
};

// Compares one record with the expected state and also checks what the callers have in common,
// such as zero stage modes and tint -1. The scene's item has tint 77, so the -1 shows that the
// item's tint does not get through.
void builders_expect(const SceneDraw& d, const BuilderExpect& e)
{
    EXPECT_EQ(d.program, e.program);
    EXPECT_EQ(d.blend, e.blend);
    EXPECT_EQ(d.depth_test, e.depth_test);
    EXPECT_EQ(d.depth_write, e.depth_write);
    EXPECT_EQ(d.cull, e.cull);
    EXPECT_EQ(d.stencil, e.stencil);
    const DrawPushWords words = draw_push_words_read(d);
    EXPECT_EQ(words.shader_flags, e.shader_flags);
    EXPECT_EQ(words.stage_modes, 0u);
    EXPECT_EQ(words.tint, -1);
    EXPECT_EQ(words.reserved, 0u);
    EXPECT_EQ(qt_test::slots_of(d), e.slots);
    EXPECT_EQ(d.data_length, e.block);
    EXPECT_EQ(d.after_focus, 0);
    EXPECT_EQ(d.after_post, 0);
}

// Flags the general builder reads but these do not: tint, the two-sided draw flag, hidden.
constexpr std::uint32_t kIgnoredFlags = bb(5) | bb(13) | bb(23);

TEST(SkinnedDrawListBuild, EveryPrimitiveSkinned)
{
    qt_test::DrawCommandScene scene;
    scene.item.draw_flags = kIgnoredFlags;
    // The box covers x 49 to 51, while identity matrices keep only -1 to 1, so a builder that
    // culled would leave the list empty.
    scene.item.bounds_centre = {50, 0, 0}; // outside the view: not culled here
    scene.item.bounds_half = {1, 1, 1};
    scene.section.tex[0] = 3;
    scene.section.layer[0] = 0x14; // u repeat, v clamp
    skinned_draw_list_build(scene.ctx, scene.bucket(), scene.list);
    ASSERT_EQ(scene.list.records.size(), 1u);
    // Slot 0 is key 3 with the address modes of layer 0x14; slot 1 is texture 1024, which the
    // scene registers under key 24.
    builders_expect(scene.list.records[0], {9,
                                            0,
                                            1,
                                            1,
                                            1,
                                            1,
                                            5,
                                            {{{1003, 1, 0, 0}, {1024, 1, 1, 0}, kDefaultSlot, kDefaultSlot}},
                                            kSkinnedBlockSize});

    // Two-sided only by the primitive's bit 11; bit 19 takes the second image, the override
    // replaces the scene texture, 600 leaves stage 0 alone.
    struct Case {
        std::uint32_t f, p;
        std::int32_t tex0, override_id;
        int cull;
        SlotTuple slot0;
    };
    // In the second case the second image, -4, wins over override 900 and still takes the layer's
    // address modes. Key 600 has a texture, 1600, so its default slot is the builder's choice and
    // not a failed lookup. Key -1 shows that the override replaces a texture but does not fill an
    // empty stage.
    const Case cases[] = {
        {0, bb(11), 3, -1, 0, {1003, 1, 0, 0}}, {bb(19), 0, 3, 900, 1, {-4, 1, 0, 0}},
        {0, 0, 3, 900, 1, {900, 1, 0, 0}},      {0, 0, 600, 900, 1, kDefaultSlot},
        {0, 0, -1, 900, 1, kDefaultSlot},
    };
    for (const Case& c : cases) {
        qt_test::DrawCommandScene s;
        s.item.draw_flags = c.f;
        s.item.texture_override = c.override_id;
        s.section.flags = c.p;
        s.section.tex[0] = c.tex0;
        s.section.layer[0] = 0x14;
        skinned_draw_list_build(s.ctx, s.bucket(), s.list);
        ASSERT_EQ(s.list.records.size(), 1u);
        EXPECT_EQ(s.list.records[0].cull, c.cull);
        EXPECT_EQ(qt_test::slots_of(s.list.records[0])[0], c.slot0) << c.f << " " << c.tex0;
    }
}

TEST(SkinnedDrawListBuild, EveryCommandHasItsOwnCopyOfTheBlock)
{
    qt_test::DrawCommandScene scene;
    ModelSection sections[2];
    scene.item.primitives = sections;
    scene.item.primitive_count = 2;
    scene.item.heading = 0.5f;
    skinned_draw_list_build(scene.ctx, scene.bucket(), scene.list);
    ASSERT_EQ(scene.list.records.size(), 2u);
    const SceneDraw& a = scene.list.records[0];
    const SceneDraw& b = scene.list.records[1];
    // The blocks lie back to back. Offsets count from the start of the arena, so they stay valid
    // when the vector grows and moves its bytes.
    EXPECT_EQ(b.data_offset, a.data_offset + kSkinnedBlockSize);
    EXPECT_EQ(b.data_length, kSkinnedBlockSize);
    const std::vector<std::uint8_t>& arena = scene.list.arena;
    EXPECT_TRUE(std::equal(arena.begin() + a.data_offset, arena.begin() + a.data_offset + kSkinnedBlockSize,
                           arena.begin() + b.data_offset));
}

TEST(WarpDrawListBuild, OnlyTheFirstCommandCopiesTheScene)
{
    qt_test::DrawCommandScene scene;
    ModelSection sections[2];
    sections[0].tex[0] = 3;
    sections[1].flags = bb(11);
    scene.item.primitives = sections;
    scene.item.primitive_count = 2;
    scene.item.draw_flags = bb(19) | kIgnoredFlags; // no second image here
    scene.item.bounds_centre = {50, 0, 0};
    scene.item.bounds_half = {1, 1, 1};
    DrawItem second = scene.item;
    const DrawBucket bucket{&scene.item, &second};
    warp_draw_list_build(scene.ctx, bucket, {0, 0, 640, 480}, scene.list, 0.5f);
    ASSERT_EQ(scene.list.records.size(), 4u);
    // Bit 19 is set, yet slot 0 stays 1003 and does not become the -4 that the skinned and effect
    // builders give. Slot 1 is expected with the nearest filter.
    const std::array<SlotTuple, 4> slots = {{{1003, 0, 0, 0}, {-3, 0, 0, 1}, kDefaultSlot, {1024, 1, 1, 0}}};
    builders_expect(scene.list.records[0], {14, 0, 1, 1, 1, 1, 1, slots, kOpticalBlockSize});
    // The second section has bit 11, so cull is 0, and no scene texture, so slot 0 keeps its
    // default.
    builders_expect(scene.list.records[1], {14,
                                            0,
                                            1,
                                            1,
                                            0,
                                            1,
                                            1,
                                            {{kDefaultSlot, {-3, 0, 0, 1}, kDefaultSlot, {1024, 1, 1, 0}}},
                                            kOpticalBlockSize});
    // The copy is asked for once per call, not once per item: record 2 starts the second item and
    // still has 0.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(scene.list.records[i].grab_before, i == 0 ? 1 : 0) << i;
}

TEST(EffectDrawListBuild, CulledWithTheCopyOnlyWhenAsked)
{
    for (const bool first_copies : {false, true}) {
        qt_test::DrawCommandScene scene;
        scene.item.draw_flags = bb(19) | kIgnoredFlags;
        scene.section.tex[0] = 3;
        DrawItem second = scene.item;
        DrawItem outside = scene.item;
        outside.bounds_centre = {50, 0, 0};
        outside.bounds_half = {1, 1, 1};
        // The culled item comes first, so the copy has to go on the first record that is drawn and
        // not on the first item of the bucket. Two of the three items remain.
        const DrawBucket bucket{&outside, &scene.item, &second};
        effect_draw_list_build(scene.ctx, bucket, first_copies, scene.list);
        ASSERT_EQ(scene.list.records.size(), 2u);
        // Here bit 19 counts and puts -4 in slot 0, and slot 3 takes the context's bump texture,
        // 55.
        const std::array<SlotTuple, 4> slots = {{{-4, 0, 0, 0}, {-3, 0, 0, 1}, kDefaultSlot, {55, 0, 0, 0}}};
        builders_expect(scene.list.records[0], {16, 0, 1, 0, 1, 1, 1, slots, kEffoptBlockSize});
        EXPECT_EQ(scene.list.records[0].grab_before, first_copies ? 1 : 0);
        EXPECT_EQ(scene.list.records[1].grab_before, 0);
    }
}

TEST(ShadowDrawListBuild, BucketThreeCountsDepthFailsOnEveryPrimitive)
{
    qt_test::DrawCommandScene scene;
    scene.ctx.pass_kind = 3;
    scene.item.bounds_centre = {50, 0, 0}; // not culled here
    scene.item.bounds_half = {1, 1, 1};
    scene.section.tex[0] = 3;
    scene.item.draw_flags = bb(5);
    shadow_draw_list_build(scene.ctx, scene.bucket(), scene.list);
    // One primitive gives a pair over the same index range: first with the depth test and stencil
    // 2, then without the test and with stencil 3. The texture and bit 5 change nothing.
    ASSERT_EQ(scene.list.records.size(), 2u);
    builders_expect(scene.list.records[0], {10, 3, 1, 0, 0, 2, 0, kDefaultSlots, kShadowBlockSize});
    builders_expect(scene.list.records[1], {10, 3, 0, 0, 0, 3, 0, kDefaultSlots, kShadowBlockSize});
    // Each command its own copy of the block.
    EXPECT_EQ(scene.list.records[1].data_offset, 1312u);
    EXPECT_EQ(scene.list.records[0].first, scene.list.records[1].first);
    EXPECT_EQ(scene.list.records[0].count, scene.list.records[1].count);
}

TEST(ShadowDrawListBuild, BucketSevenPairsOnlyWithTheEyeInsideAndClosesOnce)
{
    qt_test::DrawCommandScene scene;
    scene.ctx.pass_kind = 7;
    // On x the boxes cover -0.5 to 0.5, 0.2 to 1.2 and 4.5 to 5.5. The first holds the eye and
    // gives a pair, the second is in view and gives one record, the third is culled. With the
    // closing record that makes 2 + 1 + 0 + 1 = 4.
    ModelSection sections[3];
    // Around the eye (origin), beside it, and out of view.
    sections[0].half[0] = sections[0].half[1] = sections[0].half[2] = 0.5f;
    sections[1].center[0] = 0.7f;
    sections[1].half[0] = sections[1].half[1] = sections[1].half[2] = 0.5f;
    sections[2].center[0] = 5.0f;
    sections[2].half[0] = sections[2].half[1] = sections[2].half[2] = 0.5f;
    scene.item.primitives = sections;
    scene.item.primitive_count = 3;
    shadow_draw_list_build(scene.ctx, scene.bucket(), scene.list);
    ASSERT_EQ(scene.list.records.size(), 4u);
    builders_expect(scene.list.records[0], {11, 3, 1, 0, 0, 2, 0, kDefaultSlots, kFfMeshBlockSize});
    builders_expect(scene.list.records[1], {11, 3, 0, 0, 0, 3, 0, kDefaultSlots, kFfMeshBlockSize});
    builders_expect(scene.list.records[2], {11, 3, 1, 0, 0, 2, 0, kDefaultSlots, kFfMeshBlockSize});
    const SceneDraw& closing = scene.list.records[3];
    builders_expect(closing, {12, 1, 0, 0, 0, 4, 0, kDefaultSlots, 0});
    EXPECT_EQ(closing.mesh, -1);
    EXPECT_EQ(closing.first, 0u);
    EXPECT_EQ(closing.count, 0u);

    // The eye moved into the second box's space through the item's world matrix.
    qt_test::DrawCommandScene moved;
    moved.ctx.pass_kind = 7;
    moved.item.primitives = sections;
    moved.item.primitive_count = 2;
    // Section 0 now covers x -1.2 to -0.2 and section 1 covers -0.5 to 0.5, so the single record
    // comes first and the pair second.
    mat4_translation(moved.item.world, -0.7f, 0.0f, 0.0f); // section 1 now sits at the eye
    shadow_draw_list_build(moved.ctx, moved.bucket(), moved.list);
    ASSERT_EQ(moved.list.records.size(), 4u);
    EXPECT_EQ(moved.list.records[0].stencil, 2);
    EXPECT_EQ(moved.list.records[1].stencil, 2);
    EXPECT_EQ(moved.list.records[2].stencil, 3);
    EXPECT_EQ(moved.list.records[3].program, 12);
}

TEST(ShadowDrawListBuild, EmptyBucketSevenAddsNothingAndACulledOneStillCloses)
{
    qt_test::DrawCommandScene scene;
    scene.ctx.pass_kind = 7;
    shadow_draw_list_build(scene.ctx, DrawBucket{}, scene.list);
    EXPECT_TRUE(scene.list.records.empty());

    scene.item.bounds_centre = {50, 0, 0};
    scene.item.bounds_half = {1, 1, 1};
    shadow_draw_list_build(scene.ctx, scene.bucket(), scene.list);
    // The closing record depends on the bucket having an item, not on one being drawn.
    ASSERT_EQ(scene.list.records.size(), 1u);
    EXPECT_EQ(scene.list.records[0].program, 12);
}

TEST(DrawPushWords, FourLittleEndianWords)
{
    SceneDraw draw;
    // The lowest byte comes first: 0x8017 is stored as 17 80 00 00 and 0x0F0201 as 01 02 0F 00.
    draw_push_words_write(draw, DrawPushWords{0x8017u, 0x0F0201u, -1, 0});
    const std::array<std::uint8_t, 16> bytes = {0x17, 0x80, 0,    0,    0x01, 0x02, 0x0F, 0,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0};
    EXPECT_EQ(draw.push, bytes);
}

TEST(DrawCommandStart, ANegativeTriangleRangeDrawsNothing)
{
    struct Case {
        std::int32_t first, count;
        std::uint32_t want_first, want_count;
    };
    // A triangle has three indices, so 4 and 2 become 12 and 6. A negative first or count clears
    // both values, which keeps it from wrapping to a huge unsigned number, and the record is still
    // added.
    const Case cases[] = {{4, 2, 12, 6}, {-1, 2, 0, 0}, {4, -2, 0, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        qt_test::DrawCommandScene scene;
        scene.section.first_triangle = c.first;
        scene.section.triangle_count = c.count;
        skinned_draw_list_build(scene.ctx, scene.bucket(), scene.list);
        ASSERT_EQ(scene.list.records.size(), 1u);
        EXPECT_EQ(scene.list.records[0].first, c.want_first) << c.first << " " << c.count;
        EXPECT_EQ(scene.list.records[0].count, c.want_count) << c.first << " " << c.count;
    }
}

} // namespace
