/*
 * Pins the tables and the packing that describe a graphics pipeline: the 64-bit key, the shader
 * program rows, the vertex layouts, and the blend and stencil states. Small integers go in and
 * plain values come out, so no Vulkan device is needed. Numbers outside a table are part of the
 * contract as well: a program lookup gives null, a layout comes back empty, and blend and stencil
 * modes fall back to a harmless state.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/pipeline_key.h"
#include "render/pipeline_states.h"
#include "render/shader_program.h"
#include "render/vertex_layouts.h"

namespace {

TEST(PipelineKeyPack, FieldsSitAtTheirBits)
{
    EXPECT_EQ(pipeline_key_pack(PipelineKey{}), 0u);
    // The fields start at bits 0, 8, 12, 13, 16, 20 and 24 in the order they are declared, so this
    // key packs to 0x1423417. Each one is nonzero here, so a field that is lost or shifted changes
    // the result.
    EXPECT_EQ(pipeline_key_pack(PipelineKey{23, 4, 1, 1, 2, 4, 1}),
              23u | 4u << 8 | 1u << 12 | 1u << 13 | 2u << 16 | 4u << 20 | 1u << 24);
    // The program is sign-extended.
    EXPECT_EQ(pipeline_key_pack(PipelineKey{-1, 0, 0, 0, 0, 0, 0}), ~std::uint64_t(0));
    // Only the cull mode apart: two keys.
    EXPECT_NE(pipeline_key_pack(PipelineKey{0, 1, 1, 0, 0, 0, 0}),
              pipeline_key_pack(PipelineKey{0, 1, 1, 0, 1, 0, 0}));
}

TEST(ShaderProgramTable, RowsAndTheIdsOutsideIt)
{
    // Valid ids run from 0 to 23. The two neighbours just outside give null, so a caller must test
    // the pointer before using it.
    EXPECT_EQ(shader_program(-1), nullptr);
    EXPECT_EQ(shader_program(24), nullptr);
    struct Row {
        int id;
        const char* vertex;
        const char* fragment;
        int layout, c0, c1;
    };
    // A sample of the table, not all of it. Ids 3 and 4 share both shaders and differ only in
    // their two constants, so the constants are what tells them apart. A null fragment, as in 10
    // and 11, means that the program has no fragment shader.
    const Row rows[] = {
        {0, "ff_mesh.vert", "ff_mesh.frag", 0, 0, 0},
        {3, "point.vert", "point.frag", 0, 0, 1},
        {4, "point.vert", "point.frag", 0, 1, 0},
        {9, "multi_matrix_pl.vert", "multi_matrix_pl.frag", 1, 0, 0},
        {10, "multi_shadow.vert", nullptr, 1, 0, 0},
        {11, "ff_mesh.vert", nullptr, 0, 0, 0},
        {12, "screen_ff.vert", "screen_ff.frag", 3, 1, 0},
        {13, "particle.vert", "premultiplied.frag", 4, 0, 0},
        {20, "screen_quad.vert", "dofblur.frag", 2, 1, 1},
        {23, "screen_ff.vert", "post.frag", 3, 0, 0},
    };
    for (const Row& row : rows) {
        const ShaderProgram* program = shader_program(row.id);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(std::string(program->vertex), row.vertex) << row.id;
        // Whether a fragment exists is compared first, because building a std::string from null is
        // undefined. EXPECT carries on after a failure, so the next line still has to test both
        // pointers.
        EXPECT_EQ(program->fragment == nullptr, row.fragment == nullptr) << row.id;
        if (row.fragment != nullptr && program->fragment != nullptr) {
            EXPECT_EQ(std::string(program->fragment), row.fragment) << row.id;
        }
        EXPECT_EQ(program->layout, row.layout) << row.id;
        EXPECT_EQ(program->constant0, row.c0) << row.id;
        EXPECT_EQ(program->constant1, row.c1) << row.id;
    }
}

TEST(VertexLayouts, StridesAttributesAndTopologies)
{
    const VertexLayout mesh = vertex_layout(0);
    ASSERT_EQ(mesh.bindings.size(), 1u);
    EXPECT_EQ(mesh.bindings[0].stride, 36u);
    ASSERT_EQ(mesh.attributes.size(), 4u);
    // This format takes four bytes, which is why the attribute at 24 is followed by one at 28. The
    // 8 bytes left after 28 complete the stride of 36.
    EXPECT_EQ(mesh.attributes[2].format, VK_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(mesh.attributes[2].offset, 24u);
    EXPECT_EQ(mesh.attributes[3].offset, 28u);
    EXPECT_EQ(mesh.topology, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST);

    // The second binding advances once per instance instead of once per vertex, and the attribute
    // at location 4 reads its 4 bytes from there.
    const VertexLayout skinned = vertex_layout(1);
    ASSERT_EQ(skinned.bindings.size(), 2u);
    EXPECT_EQ(skinned.bindings[1].stride, 4u);
    EXPECT_EQ(skinned.bindings[1].inputRate, VK_VERTEX_INPUT_RATE_INSTANCE);
    ASSERT_EQ(skinned.attributes.size(), 5u);
    EXPECT_EQ(skinned.attributes[4].location, 4u);
    EXPECT_EQ(skinned.attributes[4].binding, 1u);

    const VertexLayout quad = vertex_layout(2);
    EXPECT_EQ(quad.bindings[0].stride, 48u);
    ASSERT_EQ(quad.attributes.size(), 5u);
    EXPECT_EQ(quad.attributes[4].offset, 40u);
    EXPECT_EQ(quad.topology, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP);

    const VertexLayout screen = vertex_layout(3);
    EXPECT_EQ(screen.bindings[0].stride, 28u);
    ASSERT_EQ(screen.attributes.size(), 3u);
    // The location differs from the position in the list, so it must be read from the attribute
    // and not taken from the index.
    EXPECT_EQ(screen.attributes[1].location, 2u); // no location 1
    EXPECT_EQ(screen.attributes[2].offset, 20u);
    EXPECT_EQ(screen.topology, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP);

    // Unknown layouts come back empty instead of failing. 4 is also the layout number in the row
    // of program 13 above.
    for (std::uint8_t none : {4, 5, 255}) {
        EXPECT_TRUE(vertex_layout(none).bindings.empty());
        EXPECT_TRUE(vertex_layout(none).attributes.empty());
    }
}

TEST(BlendModes, FactorsAndMasks)
{
    struct Case {
        std::uint8_t mode;
        VkBool32 on;
        VkBlendFactor source, destination;
        VkColorComponentFlags mask;
    };
    const VkColorComponentFlags all = 0xf;
    // Mode 3 turns blending off and masks out all four channels, so a draw leaves the colour
    // target untouched. Mode 9 is not a known mode and behaves like mode 0, with opaque writes.
    const Case cases[] = {
        {0, VK_FALSE, VK_BLEND_FACTOR_ZERO, VK_BLEND_FACTOR_ZERO, all},
        {1, VK_TRUE, VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, all},
        {2, VK_TRUE, VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_FACTOR_ONE, all},
        {3, VK_FALSE, VK_BLEND_FACTOR_ZERO, VK_BLEND_FACTOR_ZERO, 0},
        {4, VK_TRUE, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, all},
        {9, VK_FALSE, VK_BLEND_FACTOR_ZERO, VK_BLEND_FACTOR_ZERO, all},
    };
    for (const Case& c : cases) {
        const VkPipelineColorBlendAttachmentState state = blend_attachment(c.mode);
        EXPECT_EQ(state.blendEnable, c.on) << int(c.mode);
        EXPECT_EQ(state.colorWriteMask, c.mask) << int(c.mode);
        // Vulkan ignores the factors while blending is off, so the ZERO entries in those rows only
        // fill the table and are not compared.
        if (c.on == VK_TRUE) {
            EXPECT_EQ(state.srcColorBlendFactor, c.source) << int(c.mode);
            EXPECT_EQ(state.dstColorBlendFactor, c.destination) << int(c.mode);
            // Alpha uses the same pair of factors as colour.
            EXPECT_EQ(state.srcAlphaBlendFactor, c.source) << int(c.mode);
            EXPECT_EQ(state.dstAlphaBlendFactor, c.destination) << int(c.mode);
            EXPECT_EQ(state.colorBlendOp, VK_BLEND_OP_ADD);
        }
    }
}

TEST(StencilModes, FacesCompareAndReference)
{
    struct Case {
        std::uint8_t mode;
        VkBool32 on;
        VkCompareOp compare;
        std::uint32_t reference;
        VkStencilOp front, back;
    };
    // Modes 2 and 3 count in opposite directions on the two faces. Wrapping keeps the count right
    // in any draw order: in an 8-bit buffer 0 goes down to 255 and back up to 0, where clamping
    // would end at 1. Mode 4 passes where 1 <= the stored value, so wherever the count is not 0,
    // and then writes the reference 1. Mode 7 is enabled but changes nothing.
    const Case cases[] = {
        {1, VK_TRUE, VK_COMPARE_OP_ALWAYS, 0, VK_STENCIL_OP_ZERO, VK_STENCIL_OP_ZERO},
        {2, VK_TRUE, VK_COMPARE_OP_ALWAYS, 0, VK_STENCIL_OP_INCREMENT_AND_WRAP,
         VK_STENCIL_OP_DECREMENT_AND_WRAP},
        {3, VK_TRUE, VK_COMPARE_OP_ALWAYS, 0, VK_STENCIL_OP_DECREMENT_AND_WRAP,
         VK_STENCIL_OP_INCREMENT_AND_WRAP},
        {4, VK_TRUE, VK_COMPARE_OP_LESS_OR_EQUAL, 1, VK_STENCIL_OP_REPLACE, VK_STENCIL_OP_REPLACE},
        {7, VK_TRUE, VK_COMPARE_OP_ALWAYS, 0, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP},
    };
    EXPECT_EQ(stencil_state(0).enabled, VK_FALSE);
    for (const Case& c : cases) {
        const StencilState state = stencil_state(c.mode);
        EXPECT_EQ(state.enabled, c.on) << int(c.mode);
        // The faces may differ only in what happens on a pass, so everything else is checked for
        // both in one loop.
        for (const VkStencilOpState* face : {&state.front, &state.back}) {
            EXPECT_EQ(face->compareOp, c.compare) << int(c.mode);
            EXPECT_EQ(face->reference, c.reference) << int(c.mode);
            EXPECT_EQ(face->failOp, VK_STENCIL_OP_KEEP);
            EXPECT_EQ(face->depthFailOp, VK_STENCIL_OP_KEEP);
            EXPECT_EQ(face->compareMask, 255u);
            EXPECT_EQ(face->writeMask, 255u);
        }
        EXPECT_EQ(state.front.passOp, c.front) << int(c.mode);
        EXPECT_EQ(state.back.passOp, c.back) << int(c.mode);
    }
}

} // namespace
