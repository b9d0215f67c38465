/*
 * Checks how billboards become sorted vertices and then one draw in a SceneDrawList.
 * billboards_build_vertices places billboards in camera space, adds streak segments and orders the
 * result back to front; billboard_vertices_append copies the vertices into the instance bytes and
 * adds the record that draws them. The first test hands its inputs and the resulting bytes to a
 * Python script, the others pin single rules with small lists. The kind sets a billboard's role: 1
 * is the anchor for members of kind 2 after it, and 3 with 4 or 5 with 6 make a streak.
 */
#include "battle/effects/billboard_vertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "battle/effects/billboard_sort.h"
#include "battle/scene/draw_push_words.h"
#include "model/scene_matrices.h"
#include "render/scene_draw_list.h"
#include "support/test_support.h"

namespace {

// A billboard of kind 0 at (x, y, -depth), its tail the same place: with the identity view it
// lands at camera depth `depth`.
Billboard bv_at(float x, float y, float depth, std::int32_t kind = 0)
{
    Billboard b;
    b.position = Vec3f{x, y, -depth};
    // With tail and position equal, the place does not depend on t.
    b.tail = b.position;
    b.half_size = 0.5f;
    b.red = 1.0f;
    b.green = 0.5f;
    b.blue = 0.25f;
    b.alpha = 0.75f;
    b.kind = kind;
    return b;
}

std::vector<BillboardVertex> bv_build(const std::vector<Billboard>& billboards, float t = 1.0f,
                                      const Mat4& view = kMat4Identity)
{
    std::vector<BillboardVertex> out;
    billboards_build_vertices(billboards, view, out, t);
    return out;
}

// Nine significant digits bring a float back exactly, so the script works on the same values as
// the code.
std::string bv_float(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return text;
}

// Billboards of every kind in front of a turned and moved camera, the vertex bytes and a sort of
// keys with many ties, all checked by the Python model.
TEST(BillboardVertices, BytesAndOrderMatchThePythonModel)
{
    SceneCamera camera;
    camera_view_matrix_build(camera, Vec3f{1.0f, 2.0f, -3.0f}, 0.4f, -0.1f, 1.333f, 60.0f, 0.0f);
    const float t = 0.25f;
    std::vector<Billboard> billboards;
    // The fixed seed gives the same data on each run. The product wraps at 32 bits, and the top 24
    // bits, which a float holds exactly, are scaled into lo to hi. Billboards and sort keys share
    // this one sequence, so adding or removing a call changes everything drawn after it.
    std::uint32_t seed = 12345u;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    // The order matters as well as the mix: members follow their anchor and the two ends of a
    // streak are neighbours. The 14 entries are gone through ten times.
    const std::int32_t kinds[] = {0, 1, 2, 2, 0, 3, 4, 9, 5, 6, 1, 2, 7, 0};
    for (int i = 0; i < 140; ++i) {
        Billboard b;
        const std::int32_t kind = kinds[i % 14];
        b.position = Vec3f{next(-20, 20), next(-5, 10), next(-60, 30)};
        b.tail = kind == 2 ? b.position : Vec3f{next(-20, 20), next(-5, 10), next(-60, 30)};
        // A member's position is an offset from its anchor, so it gets small values in place of
        // the wide ones drawn above.
        if (kind == 2)
            b.position = Vec3f{next(-1, 1), next(-1, 1), next(-1, 1)};
        b.half_size = next(0.1f, 2.0f);
        b.red = next(0, 1);
        b.green = next(0, 1);
        b.blue = next(0, 1);
        b.alpha = next(0, 1);
        // The range reaches below 0 and above 21, so cells outside the atlas are covered too.
        b.cell = std::int32_t(next(-2, 26));
        b.draw_flag = i % 3 == 0;
        b.kind = kind;
        b.angle = next(-9.0f, 9.0f);
        billboards.push_back(b);
    }
    // Exact ties: the same place twice, and again further on.
    billboards.push_back(bv_at(0.5f, 0.5f, 20.0f));
    billboards.push_back(bv_at(0.5f, 0.5f, 20.0f));
    // Without a different red the two tied billboards would give equal bytes, and their order
    // could not be told.
    billboards.back().red = 0.0f;

    std::vector<BillboardVertex> vertices;
    billboards_build_vertices(billboards, camera.view, vertices, t);
    SceneDrawList list;
    billboard_vertices_append(vertices, 5, camera.projection, list);

    std::string text = "view";
    for (const float v : camera.view)
        text += " " + bv_float(v);
    text += " " + bv_float(t) + "\n";
    for (const Billboard& b : billboards) {
        text += "b";
        for (const float v : {b.position.x, b.position.y, b.position.z, b.tail.x, b.tail.y, b.tail.z,
                              b.half_size, b.red, b.green, b.blue, b.alpha})
            text += " " + bv_float(v);
        text += " " + std::to_string(b.cell) + " " + (b.draw_flag ? "1" : "0") + " " +
                std::to_string(b.kind) + " " + bv_float(b.angle) + "\n";
    }

    // Depths are cut to whole numbers and halved, so 501 keys share the few values from 0 to 19.5.
    // The index keeps each key's place before the sort and so shows how ties came out.
    std::vector<BillboardKey> keys;
    for (int i = 0; i < 501; ++i)
        keys.push_back(BillboardKey{float(std::int32_t(next(0, 40))) * 0.5f, i});
    // Has to be written before billboard_sort, which reorders keys in place.
    std::string key_text;
    for (const BillboardKey& k : keys)
        key_text += bv_float(k.depth) + " " + std::to_string(k.index) + "\n";
    std::vector<BillboardKey> scratch(keys.size());
    billboard_sort(keys.data(), scratch.data(), std::int32_t(keys.size()));
    std::string sorted_text;
    for (const BillboardKey& k : keys)
        sorted_text += bv_float(k.depth) + " " + std::to_string(k.index) + "\n";

    qt_test::TempDir dir;
    qt_test::write_file(dir / "billboards.txt", text);
    qt_test::write_file(
        dir / "vertices.bin",
        std::string_view(reinterpret_cast<const char*>(list.instances.data()), list.instances.size()));
    qt_test::write_file(dir / "keys.txt", key_text);
    qt_test::write_file(dir / "sorted.txt", sorted_text);
    // The quotes keep paths with spaces whole in the shell. The script gets the directory holding
    // the four files and reports a match by exit status 0.
    const std::string run = std::string("'") + QT_BATTLE_PYTHON3 + "' '" + QT_BATTLE_SCENE_TEST_DIR +
                            "/../effects/check_billboards.py' '" + dir.path().string() + "'";
    EXPECT_EQ(std::system(run.c_str()), 0);
    // Keeps the comparison from passing on a nearly empty result.
    EXPECT_GT(vertices.size(), 100u);
}

TEST(BillboardVertices, AtlasCells)
{
    struct Case {
        std::int32_t cell;
        float u, v;
    };
    // Cells run along rows of 8, each row a quarter high: cell 21 is column 5 of row 2, so u = 5 /
    // 8 and v = 2 / 4. Numbers outside 0 to 21 use cell 0.
    const Case cases[] = {
        {0, 0.0f, 0.0f}, {9, 0.125f, 0.25f}, {21, 0.625f, 0.5f}, {22, 0.0f, 0.0f}, {-1, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        Billboard b = bv_at(0, 0, 5);
        b.cell = c.cell;
        const std::vector<BillboardVertex> out = bv_build({b});
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].u_min, c.u);
        EXPECT_EQ(out[0].v_min, c.v);
    }
}

TEST(BillboardVertices, SameDepthDrawsInReverseListOrder)
{
    Billboard a = bv_at(1, 0, 7);
    Billboard b = bv_at(2, 0, 7);
    Billboard near = bv_at(3, 0, 2);
    const std::vector<BillboardVertex> out = bv_build({near, a, b});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].x, 2.0f);
    EXPECT_EQ(out[1].x, 1.0f);
    EXPECT_EQ(out[2].x, 3.0f);
}

TEST(BillboardVertices, ShellMemberBeforeAnyAnchorSitsAroundTheOrigin)
{
    Billboard member;
    member.kind = 2;
    member.position = Vec3f{1.0f, 2.0f, 3.0f};
    member.half_size = 2.0f;
    const std::vector<BillboardVertex> out = bv_build({member});
    ASSERT_EQ(out.size(), 1u);
    // The offset is multiplied by the half size of 2, so (1, 2, 3) becomes (2, 4, 6). Its z counts
    // directly as depth, without the minus sign that bv_at needs.
    EXPECT_EQ(out[0].x, 2.0f);
    EXPECT_EQ(out[0].y, 4.0f);
    EXPECT_EQ(out[0].depth, 6.0f);
    EXPECT_EQ(out[0].side_x, 2.0f);
}

TEST(BillboardVertices, AnchorScaleByDepth)
{
    struct Case {
        float depth;
        float scale;
    };
    // The scale is the anchor's depth over 10, held between 1 and 3: 20 gives 2, 5 is raised to 1
    // and 31 is cut to 3.
    const Case cases[] = {{5.0f, 1.0f}, {10.0f, 1.0f}, {20.0f, 2.0f}, {30.0f, 3.0f}, {31.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        Billboard anchor = bv_at(0, 0, c.depth, 1);
        Billboard member;
        member.kind = 2;
        member.position = Vec3f{1.0f, 0.0f, 0.0f};
        member.half_size = 1.0f;
        const std::vector<BillboardVertex> out = bv_build({anchor, member});
        ASSERT_EQ(out.size(), 2u);
        // The anchor is drawn one unit nearer; the member beside it at its depth.
        const BillboardVertex& m = out[0].depth == c.depth ? out[0] : out[1];
        const BillboardVertex& a = out[0].depth == c.depth ? out[1] : out[0];
        EXPECT_FLOAT_EQ(a.depth, c.depth - 1.0f);
        // The anchor is drawn at 3.5 times its half size whatever its depth; the depth scale
        // applies to the member.
        EXPECT_FLOAT_EQ(a.side_x, 0.5f * 3.5f);
        EXPECT_FLOAT_EQ(m.x, c.scale);
        EXPECT_FLOAT_EQ(m.side_x, c.scale);
    }
}

TEST(BillboardVertices, LongStreakHasFifteenSegmentsEndingOnTheHead)
{
    const Billboard head = bv_at(0, 0, 40, 3);
    const Billboard end = bv_at(0, 0, 10, 4);
    const std::vector<BillboardVertex> out = bv_build({head, end});
    // Two billboards plus fifteen segments. Each segment covers (40 - 10) / 15 = 2, giving depths
    // 12, 14 and so on up to 40.
    ASSERT_EQ(out.size(), 17u);
    // Back to front: the head (40) twice, its own and the last segment's, down to the end (10).
    EXPECT_EQ(out[0].depth, 40.0f);
    EXPECT_EQ(out[1].depth, 40.0f);
    EXPECT_FLOAT_EQ(out[2].depth, 38.0f);
    EXPECT_EQ(out[16].depth, 10.0f);
    const std::vector<BillboardVertex> short_streak = bv_build({bv_at(0, 0, 9, 5), bv_at(0, 0, 3, 6)});
    // The short pair gets three segments besides its two ends.
    EXPECT_EQ(short_streak.size(), 5u);
}

TEST(BillboardVertices, CapAndStreaksPastIt)
{
    struct Case {
        const char* name;
        int plain;
        std::size_t vertices;
    };
    // At most 2440 vertices come out. Segments are added only when the count with all 15 stays
    // below that: 2422 + 2 + 15 = 2439 fits, 2423 + 2 + 15 = 2440 does not, and then the streak
    // keeps just its two ends.
    const Case cases[] = {
        {"3000 billboards", 3000, 2440},       {"2440 billboards and a streak", 2438, 2440},
        {"room for the segments", 2400, 2417}, {"just room", 2422, 2439},
        {"one past room", 2423, 2425},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Billboard> billboards(std::size_t(c.plain), bv_at(0, 0, 5));
        billboards.push_back(bv_at(0, 0, 8, 3));
        billboards.push_back(bv_at(0, 0, 6, 4));
        EXPECT_EQ(bv_build(billboards).size(), c.vertices);
    }
}

TEST(BillboardVertices, BehindTheEyeOrNotANumberIsLeftOut)
{
    Billboard nan = bv_at(0, 0, 1);
    nan.position.z = std::numeric_limits<float>::quiet_NaN();
    // Both ends are not a number, so the blended depth is not one either. Such a depth compares
    // false with everything and has no place in a sorted order.
    nan.tail = nan.position;
    const std::vector<BillboardVertex> out =
        bv_build({bv_at(1, 0, 4), bv_at(2, 0, -1), nan, bv_at(3, 0, 0), bv_at(4, 0, 9)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].x, 4.0f);
    EXPECT_EQ(out[1].x, 1.0f);
    EXPECT_EQ(out[2].x, 3.0f); // depth 0 is in front
}

TEST(BillboardVertices, PlacedBetweenTailAndPositionButWTracksTheDrawFlag)
{
    Billboard b = bv_at(0, 0, 10);
    b.tail = Vec3f{4.0f, 0.0f, -10.0f};
    b.draw_flag = true;
    b.angle = 3.14159265f / 2.0f;
    const std::vector<BillboardVertex> out = bv_build({b}, 0.25f);
    ASSERT_EQ(out.size(), 1u);
    // A quarter of the way from tail to position: 4 + (0 - 4) * 0.25 = 3.
    EXPECT_FLOAT_EQ(out[0].x, 3.0f);
    EXPECT_EQ(out[0].w, 0.0f);
    // The side vector is the half size times the cosine and sine of the angle. The float cosine of
    // a quarter turn is not exactly 0, hence the tolerance.
    EXPECT_NEAR(out[0].side_x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(out[0].side_y, 0.5f);
}

TEST(BillboardVerticesAppend, OneInstancedDrawAfterTheRecordsAlreadyThere)
{
    SceneDrawList list;
    billboard_vertices_append({}, 3, kMat4Identity, list);
    EXPECT_TRUE(list.records.empty());
    EXPECT_TRUE(list.instances.empty());

    list.instances.assign(50, 0xAB); // a record and a bit: the billboards start at record 2
    list.arena.assign(20, 1);
    const std::vector<BillboardVertex> vertices = bv_build({bv_at(0, 0, 3), bv_at(1, 0, 4), bv_at(2, 0, 5)});
    Mat4 block{};
    block[0] = 2.0f;
    billboard_vertices_append(vertices, -7, block, list);
    ASSERT_EQ(list.records.size(), 1u);
    const SceneDraw& d = list.records[0];
    EXPECT_EQ(d.program, 13);
    EXPECT_EQ(d.mesh, -1);
    EXPECT_EQ(d.first, 2u);
    EXPECT_EQ(d.count, 3u);
    EXPECT_EQ(d.blend, 4);
    EXPECT_EQ(d.depth_test, 1);
    // Depth is tested but not written, so overlapping billboards rely on the back-to-front order
    // of the vertices.
    EXPECT_EQ(d.depth_write, 0);
    EXPECT_EQ(d.cull, 1);
    EXPECT_EQ(d.stencil, 0);
    const DrawPushWords words = draw_push_words_read(d);
    EXPECT_EQ(words.shader_flags, 0u);
    EXPECT_EQ(words.stage_modes, 0u);
    EXPECT_EQ(words.tint, -1);
    // The negative texture number passed in, -7, becomes texture 0.
    EXPECT_EQ(d.textures[0].texture, 0);
    for (const TextureSlotKey& slot : d.textures) {
        EXPECT_EQ(slot.address_u, 1);
        EXPECT_EQ(slot.address_v, 1);
        EXPECT_EQ(slot.nearest, 0);
    }
    // The 20 bytes already in the arena move the block up to offset 32; its 64 bytes then end at
    // 96.
    EXPECT_EQ(d.data_offset, 32u);
    EXPECT_EQ(d.data_length, 64u);
    EXPECT_EQ(list.arena.size(), 96u);
    EXPECT_EQ(list.instances.size(), 5u * 48u);
    EXPECT_EQ(list.instances[49], 0xAB);
    EXPECT_EQ(list.instances[50], 0); // the gap is zero
    float x = 0.0f;
    std::memcpy(&x, list.instances.data() + 2 * 48, sizeof x);
    EXPECT_EQ(x, 2.0f); // deepest first
    EXPECT_EQ(d.after_post + d.after_focus + d.grab_before, 0);

    // The 240 instance bytes end on a record boundary, so this draw starts at 240 / 48 = 5 without
    // a gap. The records vector may move its elements as it grows, so d must not be read after
    // this call.
    billboard_vertices_append(vertices, 9, block, list);
    EXPECT_EQ(list.records[1].first, 5u);
    EXPECT_EQ(list.records[1].textures[0].texture, 9);
}

} // namespace
