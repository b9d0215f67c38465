/*
 * Drives part_draw_list_build with a table of flag, layer and texture combinations and checks the
 * draw command each row yields: program, blend, depth and cull states, texture slots, push words
 * and constant block size. Each row runs in a scene of its own, so its command is the list's first
 * and its block starts the arena. Two separate tests cover what the table leaves out: items and
 * sections that add no command, and how the blocks of several commands lie in one arena.
 */
#include "battle/scene/part_draw_list_build.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>

#include "battle/scene/constant_blocks.h"
#include "battle/scene/draw_command_scene.h"
#include "battle/scene/draw_push_words.h"

namespace {

using qt_test::kDefaultSlot;
using qt_test::SlotTuple;

// Gives the mask of bit n, so rows name flags by number: pb(5) | pb(9) is 0x220. n has to stay
// within 0 to 31, because a wider shift of a 32-bit value is undefined.
constexpr std::uint32_t pb(int n)
{
    return 1u << n;
}

// Stands for a slot the command leaves unbound, so a row spells out just the slots it expects to
// be filled.
constexpr SlotTuple D = kDefaultSlot;

// One row: the inputs first, then the command they should yield. Rows use designated initialisers,
// which C++ accepts in declaration order only, so a field moved here can stop rows from compiling.
// A changed default silently alters each row that leaves the field out.
struct PartCase {
    const char* what;
    std::uint32_t f = 0; // draw flags
    // These bits go to the section and f goes to the item, and the same number differs between
    // them: primitive bit 6 adds 0x8 to the shader flags, while draw bit 6 drops the alpha part of
    // the stage byte.
    std::uint32_t p = 0; // primitive flags
    // Flags per stage. 0x10 and 0x20 give 1 as the slot's second and third values, 0x4 and 0x8
    // give 2: 0x18 yields (1, 2) and 0x24 yields (2, 1). 0x1 raises the stage's mode from 1 to 2,
    // and 0x40 asks for alpha.
    std::array<std::int32_t, 4> layer = {0, 0, 0, 0};
    // Texture numbers per stage, -1 for none; with no base, number 5 is bound as id 1005. A number
    // above 549 ends the list, so {3, 550, 4, -1} fills slot 0 alone. The program choice still
    // sees such a number: 600 on stage 0 picks point program 3 though no texture is bound.
    std::array<std::int32_t, 4> tex = {-1, -1, -1, -1};
    std::int32_t pass = 1;
    // Taken as a finished texture id, not a key: 900 arrives in slot 0 as 900, while stage 1 still
    // gets 1004 from its own number. With draw bit 19 set, slot 0 holds -4 instead.
    std::int32_t texture_override = -1;
    std::int32_t texture_base = 0;
    // With 1, a textured part of pass 2 can take one of the programs 2 to 5. With 0 it falls back
    // to program 0 and that program's block, as it also does under draw bit 5 or 21.
    std::uint8_t points = 1;
    // Expected:
    int program = 0;
    // 0 is opaque, 1 alpha and 2 additive. Opaque wins over additive: primitive bits 14 and 9
    // together expect 0.
    int blend = 0;
    int depth_test = 1;
    // The rows of passes 1, 9 and 11 expect no depth writes. In pass 2 a part writes depth unless
    // a flag such as draw bit 4, 7 or 15 stops it. Being opaque does not decide it: draw bit 10
    // alone writes, draw bit 18 with bit 4 does not.
    int depth_write = 0;
    int cull = 1;
    // A sum of parts: 0x10 when lit, 0x6 unless draw bit 18 is set, and 0x1 in pass 2 unless draw
    // bit 25 is set. A lit part in pass 2 therefore has 0x10 + 0x6 + 0x1 = 0x17, an unlit one 0x7.
    // Draw bit 10 or primitive bit 14 adds 0x8000.
    std::uint32_t shader_flags = 0;
    // One byte per stage, stage 0 lowest. Alpha adds 4 on stage 0 but 8 on a later stage, so
    // 0x0A01 reads as 1 on stage 0 and 2 + 8 on stage 1. Under a tint the first untextured stage
    // gets 0x0F, or 3 when primitive bit 9 is set as well.
    std::uint32_t stage_modes = 0;
    // Stays -1 unless draw bit 5 is set; the rows with that bit expect 77, which no field of the
    // row supplies.
    std::int32_t tint = -1;
    // The slots after all replacements. Draw bit 22 fills slots 0 and 1 with 44 and 0 first; then
    // rainbow puts 66 in slot 0, draw bit 24 puts 1024 in slot 1, or bump sets slot 3. In the
    // reverse order 44 would remain where the row expects 66.
    std::array<SlotTuple, 4> slots = {D, D, D, D};
    // Compared with after_focus. Both pass 11 rows expect 1 along with a depth test that is off,
    // whether the part is textured (program 17) or not (program 0).
    int cockpit = 0;
    std::uint32_t block = 0;
};

// Lit parts of pass 1 without textures: ff_mesh, alpha blended, no depth writes (pass 1).
const PartCase kPartCases[] = {
    {.what = "lit untextured pass 1",
     .program = 0,
     .blend = 1,
     .shader_flags = 0x16,
     .block = kFfMeshBlockSize},
    {.what = "unlit (primitive bit 8) pass 2",
     .p = pb(8),
     .pass = 2,
     .program = 1,
     .blend = 1,
     .depth_write = 1,
     .shader_flags = 0x7,
     .block = kFogBlockSize},
    {.what = "unlit with draw bit 9",
     .f = pb(9),
     .p = pb(8),
     .pass = 2,
     .program = 0,
     .blend = 1,
     .depth_write = 1,
     .shader_flags = 0x7,
     .block = kFfMeshBlockSize},
    {.what = "point, lit, variant 1",
     .layer = {0x18, 0, 0, 0},
     .tex = {5, -1, -1, -1},
     .pass = 2,
     .program = 3,
     .blend = 1,
     .depth_write = 1,
     .shader_flags = 0x17,
     .stage_modes = 1,
     .slots = {{{1005, 1, 2, 0}, D, D, D}},
     .block = kPointBlockSize},
    {.what = "point, lit, alpha stage: variant 0",
     .layer = {0x41 | 0x24, 0, 0, 0},
     .tex = {5, -1, -1, -1},
     .pass = 2,
     .program = 2,
     .blend = 1,
     .depth_write = 1,
     .shader_flags = 0x17,
     .stage_modes = 6,
     .slots = {{{1005, 2, 1, 0}, D, D, D}},
     .block = kPointBlockSize},
    {.what = "point, unlit, alpha stage",
     .p = pb(8),
     .layer = {0x40, 0, 0, 0},
     .tex = {5, -1, -1, -1},
     .pass = 2,
     .program = 4,
     .blend = 1,
     .depth_write = 1,
     .shader_flags = 0x7,
     .stage_modes = 5,
     .slots = {{{1005, 0, 0, 0}, D, D, D}},
     .block = kPointBlockSize},
    {.what = "draw bit 18: opaque, no alpha byte, variant 1",
     .f = pb(18),
     .p = pb(8),
     .layer = {0x41, 0, 0, 0},
     .tex = {5, -1, -1, -1},
     .pass = 2,
     .program = 5,
     .blend = 0,
     .depth_write = 1,
     .shader_flags = 0x1,
     .stage_modes = 2,
     .slots = {{{1005, 0, 0, 0}, D, D, D}},
     .block = kPointBlockSize},
    {.what = "draw bit 6 drops the alpha byte, not the variant",
     .f = pb(6),
     .p = pb(8),
     .layer = {0x40, 0, 0, 0},
     .tex = {5, -1, -1, -1},
     .pass = 2,
     .program = 4,
     .blend = 1,
     .depth_write = 1,
     .shader_flags = 0x7,
     .stage_modes = 1,
     .slots = {{{1005, 0, 0, 0}, D, D, D}},
     .block = kPointBlockSize},
    {.what = "tint bit 5: no point program, first untextured stage 15",
     .f = pb(5),
     .tex = {5, -1, -1, -1},
     .pass = 2,
     .program = 0,
     .blend = 1,
     .depth_write = 1,
     .shader_flags = 0x17,
     .stage_modes = 0x0F01,
     .tint = 77,
     .slots = {{{1005, 0, 0, 0}, D, D, D}},
     .block = kFfMeshBlockSize},
    {.what = "tint bit 5 with primitive bit 9: stage byte 3, additive",
     .f = pb(5),
     .p = pb(9),
     .pass = 8,
     .program = 0,
     .blend = 2,
     .shader_flags = 0x17,
     .stage_modes = 3,
     .tint = 77,
     .block = kFfMeshBlockSize},
    {.what = "no tint without bit 5",
     .f = 0,
     .pass = 3,
     .program = 0,
     .blend = 1,
     .depth_write = 1,
     .shader_flags = 0x16,
     .block = kFfMeshBlockSize},
    {.what = "draw bit 10: 0x8006, opaque, depth writes",
     .f = pb(10),
     .pass = 2,
     .program = 0,
     .blend = 0,
     .depth_write = 1,
     .shader_flags = 0x8017,
     .block = kFfMeshBlockSize},
    {.what = "primitive bit 14 with draw bit 1: no depth writes",
     .f = pb(1),
     .p = pb(14),
     .pass = 2,
     .program = 0,
     .blend = 0,
     .shader_flags = 0x8017,
     .block = kFfMeshBlockSize},
    {.what = "primitive bit 14 with primitive bit 9",
     .p = pb(14) | pb(9),
     .pass = 2,
     .program = 0,
     .blend = 0,
     .shader_flags = 0x8017,
     .block = kFfMeshBlockSize},
    {.what = "draw bit 18 in pass 9: no depth writes",
     .f = pb(18) | pb(16),
     .pass = 9,
     .program = 0,
     .blend = 0,
     .shader_flags = 0x10,
     .block = kFfMeshBlockSize},
    {.what = "draw bit 18 with bit 4",
     .f = pb(18) | pb(4),
     .pass = 2,
     .program = 0,
     .blend = 0,
     .shader_flags = 0x11,
     .block = kFfMeshBlockSize},
    {.what = "draw bit 7: alpha",
     .f = pb(7),
     .pass = 2,
     .program = 0,
     .blend = 1,
     .shader_flags = 0x17,
     .block = kFfMeshBlockSize},
    {.what = "draw bit 15: additive",
     .f = pb(15),
     .pass = 2,
     .program = 0,
     .blend = 2,
     .shader_flags = 0x17,
     .block = kFfMeshBlockSize},
    {.what = "draw bit 4: alpha, no depth writes",
     .f = pb(4),
     .pass = 2,
     .program = 0,
     .blend = 1,
     .shader_flags = 0x17,
     .block = kFfMeshBlockSize},
    {.what = "pass 9 lit by draw bit 16 only",
     .f = pb(16),
     .p = pb(8),
     .pass = 9,
     .program = 0,
     .blend = 1,
     .shader_flags = 0x16,
     .block = kFfMeshBlockSize},
    {.what = "pass 9 without bit 16: fog",
     .pass = 9,
     .program = 1,
     .blend = 1,
     .shader_flags = 0x6,
     .block = kFogBlockSize},
    {.what = "pass 11 textured: cockpit program",
     .tex = {3, -1, -1, -1},
     .pass = 11,
     .program = 17,
     .blend = 1,
     .depth_test = 0,
     .shader_flags = 0x6,
     .stage_modes = 1,
     .slots = {{{1003, 0, 0, 0}, D, D, D}},
     .cockpit = 1,
     .block = kCockpitBlockSize},
    {.what = "pass 11 untextured: ff_mesh",
     .f = pb(9),
     .pass = 11,
     .program = 0,
     .blend = 1,
     .depth_test = 0,
     .shader_flags = 0x6,
     .cockpit = 1,
     .block = kFfMeshBlockSize},
    {.what = "draw bit 13: two-sided and unlit",
     .f = pb(13),
     .pass = 2,
     .program = 1,
     .blend = 1,
     .depth_write = 1,
     .cull = 0,
     .shader_flags = 0x7,
     .block = kFogBlockSize},
    {.what = "primitive bit 11: two-sided seabump",
     .p = pb(11),
     .pass = 2,
     .program = 8,
     .blend = 1,
     .depth_write = 1,
     .cull = 0,
     .shader_flags = 0x17,
     .block = kSeabumpBlockSize},
    {.what = "primitive bit 6: flag 8",
     .p = pb(6),
     .program = 0,
     .blend = 1,
     .shader_flags = 0x1E,
     .block = kFfMeshBlockSize},
    {.what = "primitive bit 6 with draw bit 27: no flag 8",
     .f = pb(27),
     .p = pb(6),
     .program = 0,
     .blend = 1,
     .shader_flags = 0x16,
     .block = kFfMeshBlockSize},
    {.what = "draw bit 25 drops flag 1 in pass 2",
     .f = pb(25),
     .pass = 2,
     .program = 0,
     .blend = 1,
     .depth_write = 1,
     .shader_flags = 0x16,
     .block = kFfMeshBlockSize},
    {.what = "bump: slot 3 the bump texture",
     .layer = {0x2, 0x1, 0, 0},
     .tex = {3, 4, -1, -1},
     .program = 6,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 0x0201,
     .slots = {{{1003, 0, 0, 0}, {1004, 0, 0, 0}, D, {55, 0, 0, 0}}},
     .block = kBumpBlockSize},
    {.what = "bump flag without a second texture",
     .layer = {0x2, 0, 0, 0},
     .tex = {3, -1, -1, -1},
     .program = 0,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 1,
     .slots = {{{1003, 0, 0, 0}, D, D, D}},
     .block = kFfMeshBlockSize},
    {.what = "rainbow: slot 0 its texture, u from stage 0",
     .f = pb(20),
     .layer = {0x4, 0, 0, 0},
     .tex = {3, -1, -1, -1},
     .program = 15,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 1,
     .slots = {{{66, 2, 1, 0}, D, D, D}},
     .block = kRainbowBlockSize},
    {.what = "draw bit 24: reflect, slot 1 key 24",
     .f = pb(24),
     .tex = {3, -1, -1, -1},
     .program = 7,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 1,
     .slots = {{{1003, 0, 0, 0}, {1024, 1, 1, 0}, D, D}},
     .block = kReflectBlockSize},
    {.what = "stage 1 flag bit 7: reflect",
     .layer = {0, 0x80, 0, 0},
     .tex = {-1, 2, -1, -1},
     .program = 7,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 0x0100,
     .slots = {{D, {1002, 0, 0, 0}, D, D}},
     .block = kReflectBlockSize},
    {.what = "draw bit 21 in pass 2: ff_mesh, not point",
     .f = pb(21),
     .p = pb(8),
     .tex = {3, -1, -1, -1},
     .pass = 2,
     .program = 0,
     .blend = 1,
     .depth_write = 1,
     .shader_flags = 0x7,
     .stage_modes = 1,
     .slots = {{{1003, 0, 0, 0}, D, D, D}},
     .block = kFfMeshBlockSize},
    {.what = "point lights off",
     .tex = {3, -1, -1, -1},
     .pass = 2,
     .points = 0,
     .program = 0,
     .blend = 1,
     .depth_write = 1,
     .shader_flags = 0x17,
     .stage_modes = 1,
     .slots = {{{1003, 0, 0, 0}, D, D, D}},
     .block = kFfMeshBlockSize},
    {.what = "draw bit 22: the reflection textures",
     .f = pb(22),
     .tex = {3, 4, -1, -1},
     .program = 0,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 0x0101,
     .slots = {{{44, 1, 1, 0}, {0, 1, 1, 0}, D, D}},
     .block = kFfMeshBlockSize},
    {.what = "bit 22 then rainbow replaces slot 0",
     .f = pb(22) | pb(20),
     .tex = {3, -1, -1, -1},
     .program = 15,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 1,
     .slots = {{{66, 0, 1, 0}, {0, 1, 1, 0}, D, D}},
     .block = kRainbowBlockSize},
    {.what = "bit 22 then bit 24 replaces slot 1",
     .f = pb(22) | pb(24),
     .tex = {3, -1, -1, -1},
     .program = 7,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 1,
     .slots = {{{44, 1, 1, 0}, {1024, 1, 1, 0}, D, D}},
     .block = kReflectBlockSize},
    {.what = "bit 22 then bump sets slot 3",
     .f = pb(22),
     .layer = {0x2, 0, 0, 0},
     .tex = {3, 4, -1, -1},
     .program = 6,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 0x0101,
     .slots = {{{44, 1, 1, 0}, {0, 1, 1, 0}, D, {55, 0, 0, 0}}},
     .block = kBumpBlockSize},
    {.what = "stage texture 600: no textures at all",
     .tex = {600, 3, 3, 3},
     .pass = 2,
     .program = 3,
     .blend = 1,
     .depth_write = 1,
     .shader_flags = 0x17,
     .block = kPointBlockSize},
    {.what = "a texture above 549 ends the list",
     .tex = {3, 550, 4, -1},
     .program = 0,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 1,
     .slots = {{{1003, 0, 0, 0}, D, D, D}},
     .block = kFfMeshBlockSize},
    {.what = "draw bit 19: the second image on stage 0 only",
     .f = pb(19),
     .tex = {3, 4, -1, -1},
     .texture_override = 900,
     .program = 0,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 0x0101,
     .slots = {{{-4, 0, 0, 0}, {1004, 0, 0, 0}, D, D}},
     .block = kFfMeshBlockSize},
    {.what = "the override on stage 0 only",
     .tex = {3, 4, -1, -1},
     .texture_override = 900,
     .program = 0,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 0x0101,
     .slots = {{{900, 0, 0, 0}, {1004, 0, 0, 0}, D, D}},
     .block = kFfMeshBlockSize},
    {.what = "a key without a texture is texture 0",
     .layer = {0x30, 0x0C, 0, 0},
     .tex = {3, 4, -1, -1},
     .texture_base = 5000,
     .program = 0,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 0x0101,
     .slots = {{{0, 1, 1, 0}, {0, 2, 2, 0}, D, D}},
     .block = kFfMeshBlockSize},
    {.what = "alpha on a later stage adds 8",
     .layer = {0, 0x41, 0, 0},
     .tex = {3, 4, -1, -1},
     .program = 0,
     .blend = 1,
     .shader_flags = 0x16,
     .stage_modes = 0x0A01,
     .slots = {{{1003, 0, 0, 0}, {1004, 0, 0, 0}, D, D}},
     .block = kFfMeshBlockSize},
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// PartCase. A failing row then shows its description, which the generated test name does not
// carry.
void PrintTo(const PartCase& c, std::ostream* os)
{
    *os << c.what;
}

class PartDrawTable : public ::testing::TestWithParam<PartCase> {};

TEST_P(PartDrawTable, ProgramStatesSlotsAndWords)
{
    const PartCase& c = GetParam();
    qt_test::DrawCommandScene scene;
    scene.item.draw_flags = c.f;
    scene.item.texture_override = c.texture_override;
    scene.item.texture_base = c.texture_base;
    scene.section.flags = c.p;
    for (int k = 0; k < 4; ++k) {
        scene.section.layer[k] = c.layer[std::size_t(k)];
        scene.section.tex[k] = c.tex[std::size_t(k)];
    }
    scene.ctx.pass_kind = c.pass;
    scene.ctx.point_lights_on = c.points;
    part_draw_list_build(scene.ctx, scene.bucket(), scene.list);
    // Asserted, not just expected, because the next line indexes the list and would read past its
    // end if the part had been dropped.
    ASSERT_EQ(scene.list.records.size(), 1u);
    const SceneDraw& d = scene.list.records[0];
    EXPECT_EQ(d.program, c.program);
    EXPECT_EQ(d.mesh, 7);
    // Counted in indices, three to a triangle, so 12 means the section starts at triangle 4.
    EXPECT_EQ(d.first, 12u);
    EXPECT_EQ(d.count, 6u);
    EXPECT_EQ(d.blend, c.blend);
    EXPECT_EQ(d.depth_test, c.depth_test);
    EXPECT_EQ(d.depth_write, c.depth_write);
    EXPECT_EQ(d.cull, c.cull);
    EXPECT_EQ(d.stencil, 0);
    const DrawPushWords words = draw_push_words_read(d);
    EXPECT_EQ(words.shader_flags, c.shader_flags);
    EXPECT_EQ(words.stage_modes, c.stage_modes);
    EXPECT_EQ(words.tint, c.tint);
    EXPECT_EQ(words.reserved, 0u);
    EXPECT_EQ(qt_test::slots_of(d), c.slots);
    EXPECT_EQ(d.after_focus, c.cockpit);
    EXPECT_EQ(d.after_post, 0);
    EXPECT_EQ(d.grab_before, 0);
    EXPECT_EQ(d.data_offset, 0u);
    // Length and arena size must both equal the block size of the chosen program: nothing else is
    // written beside the block, and no padding follows it.
    EXPECT_EQ(d.data_length, c.block);
    EXPECT_EQ(scene.list.arena.size(), c.block);
}

// Names come from the row's index because GoogleTest allows only letters, digits and underscores
// there, and the descriptions hold spaces and punctuation. A row inserted in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Branches, PartDrawTable, ::testing::ValuesIn(kPartCases),
                         [](const ::testing::TestParamInfo<PartCase>& info) {
                             return "case_" + std::to_string(info.index);
                         });

// The steps share one scene and the list is not cleared between them, so each builds on the last.
// The final count of 1 holds only if all the earlier calls added nothing.
TEST(PartDrawListBuild, HiddenItemsAndCulledBoxesAddNothing)
{
    qt_test::DrawCommandScene scene;
    scene.item.draw_flags = pb(23);
    part_draw_list_build(scene.ctx, scene.bucket(), scene.list);
    EXPECT_TRUE(scene.list.records.empty());

    // A box wholly beyond x = 1 under identity matrices.
    scene.item.draw_flags = 0;
    // Centre 5 and half-size 1 span x from 4 to 6, past the clip limit of 1.
    scene.item.bounds_centre = {5, 0, 0};
    scene.item.bounds_half = {1, 1, 1};
    part_draw_list_build(scene.ctx, scene.bucket(), scene.list);
    EXPECT_TRUE(scene.list.records.empty());

    // The item shows but its primitive's box does not.
    scene.item.bounds_centre = {0, 0, 0};
    // This box spans y from -9.5 to -8.5, under the limit of -1, while the item's own box is back
    // around the origin and passes.
    scene.section.center[1] = -9.0f;
    scene.section.half[0] = scene.section.half[1] = scene.section.half[2] = 0.5f;
    part_draw_list_build(scene.ctx, scene.bucket(), scene.list);
    EXPECT_TRUE(scene.list.records.empty());

    // A zero-size box is never culled, wherever it is.
    scene.section.half[0] = scene.section.half[1] = scene.section.half[2] = 0.0f;
    part_draw_list_build(scene.ctx, scene.bucket(), scene.list);
    EXPECT_EQ(scene.list.records.size(), 1u);
}

// Lit, unlit and lit sections of one item give blocks of two different sizes, so a wrong running
// offset shows up in the second or third command.
TEST(PartDrawListBuild, EveryCommandCopiesItsBlockWhole)
{
    qt_test::DrawCommandScene scene;
    ModelSection sections[3];
    for (int i = 0; i < 3; ++i) {
        sections[i].first_triangle = i;
        sections[i].triangle_count = 1;
        sections[i].flags = i == 1 ? pb(8) : 0; // the middle one unlit: fog
    }
    // The item only points at the local array, so the array must outlive the build call and the
    // count must match its length.
    scene.item.primitives = sections;
    scene.item.primitive_count = 3;
    scene.ctx.pass_kind = 2;
    part_draw_list_build(scene.ctx, scene.bucket(), scene.list);
    ASSERT_EQ(scene.list.records.size(), 3u);
    EXPECT_EQ(scene.list.records[0].data_offset, 0u);
    EXPECT_EQ(scene.list.records[1].data_offset, kFfMeshBlockSize);
    EXPECT_EQ(scene.list.records[1].data_length, kFogBlockSize);
    // The third command uses the same program as the first, yet it gets a block of its own after
    // the other two instead of pointing back at offset 0.
    EXPECT_EQ(scene.list.records[2].data_offset, kFfMeshBlockSize + kFogBlockSize);
    EXPECT_EQ(scene.list.records[2].first, 6u);
}

} // namespace
