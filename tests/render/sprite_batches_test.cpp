/*
 * Checks how submitted sprites become vertices, batches and clip rectangles. A quad is resolved to
 * a record with its texture, the records are sorted into draw order, and the build writes six
 * vertices for each visible sprite while joining neighbours of equal state into one batch. The
 * clip and the texture key are then worked out per batch, and a vertex position only means
 * something together with the viewport from that clip. Most tests fill a batcher directly and
 * build it, while the last one goes through the renderer's own submission calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/renderer.h"
#include "render/renderer_sprites.h"
#include "render/renderer_views.h"
#include "render/sprite_batcher.h"
#include "render/sprite_batches.h"
#include "render/sprite_vertex.h"

namespace {

// The layer goes into the blend field, which both the kind and the draw order are taken from. The
// source rectangle spans the whole 10 x 20 sheet, so texture coordinates run from 0 to 1 unless a
// test changes them.
SpriteQuad batches_quad(std::int32_t layer, std::int32_t key = -1)
{
    SpriteQuad quad;
    quad.key = key;
    quad.blend = layer;
    quad.x = 100.0f;
    quad.y = 50.0f;
    quad.w = 10.0f;
    quad.h = 20.0f;
    quad.src_x1 = 10.0f;
    quad.src_y1 = 20.0f;
    quad.sheet_w = 10.0f;
    quad.sheet_h = 20.0f;
    return quad;
}

// A batcher holding these records, built on a width x height target.
struct BatchesRig {
    SpriteBatcher batcher;
    // The build writes through a bare pointer, so the buffer is given its full size up front,
    // however few sprites a test adds.
    std::vector<SpriteVertex> vertices = std::vector<SpriteVertex>(SpriteBatcher::kMaxVertices);

    // The texture is given here already resolved, so quad.key plays no part in these tests. The
    // record's pixel size keeps its default, and a test using kSpritePixelSize has to set it
    // itself.
    void add(const SpriteQuad& quad, std::int32_t texture = -1)
    {
        SpriteRecord record;
        record.quad = quad;
        record.texture = texture;
        batcher.records.push_back(record);
    }
    void build(std::int32_t width = 640, std::int32_t height = 480, bool fit_43 = false)
    {
        sprite_batches_build(batcher, width, height, fit_43, vertices.data());
    }
};

TEST(SpriteBatches, KindsAndDrawOrderFollowTheLayerBands)
{
    struct Case {
        std::uint32_t layer;
        std::int32_t kind;
    };
    // The bands are 0 to 8, 9 to 4095, 4096 to 32766 and 32767 alone. From 32768 upwards the kind
    // is 12 again, which includes a layer of -1 read as unsigned.
    const Case kinds[] = {{0, 0},      {8, 0},      {9, 12},     {4095, 12},  {4096, 14},
                          {32766, 14}, {32767, 15}, {32768, 12}, {40000, 12}, {0xFFFFFFFFu, 12}};
    for (const Case& c : kinds)
        EXPECT_EQ(sprite_kind(c.layer), c.kind) << c.layer;

    BatchesRig rig;
    const std::int32_t submitted[] = {32767, 4096, 40000, 9, 4095, 8};
    for (std::int32_t i = 0; i < 6; ++i)
        rig.add(batches_quad(submitted[i], -1), i); // one texture each: one batch each
    rig.build();
    // Order follows the band before the number: 40000 is of kind 12, so it is drawn after 4095 but
    // before 4096. Sorting by the plain layer value would put it last.
    const std::int32_t drawn[] = {8, 9, 4095, 40000, 4096, 32767};
    const std::int32_t kind_of[] = {0, 12, 12, 12, 14, 15};
    ASSERT_EQ(rig.batcher.batches.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const std::uint32_t record = rig.batcher.order[i];
        EXPECT_EQ(rig.batcher.records[record].quad.blend, drawn[i]) << i;
        EXPECT_EQ(rig.batcher.batches[i].kind, kind_of[i]) << i;
        // Each batch holds one sprite of two triangles, so batch i starts at vertex 6 * i.
        EXPECT_EQ(rig.batcher.batches[i].first_vertex, std::int32_t(6 * i)) << i;
    }
}

TEST(SpriteBatches, EqualKeysKeepTheirSubmissionOrder)
{
    BatchesRig rig;
    const struct {
        std::int32_t layer;
        std::int32_t sequence;
    } rows[] = {{300, 1}, {300, 0}, {300, 1}, {32767, 5}, {32767, 2}, {200, 9}, {300, 0}};
    for (const auto& row : rows) {
        SpriteQuad quad = batches_quad(row.layer);
        quad.sequence = row.sequence;
        rig.add(quad);
    }
    rig.build();
    // Layer 200 comes first in spite of its sequence 9, because the sequence only decides within a
    // layer. In layer 300, records 1 and 6 (sequence 0) precede 0 and 2 (sequence 1), and each
    // pair keeps its submission order.
    const std::uint32_t expected[] = {5, 1, 6, 0, 2, 4, 3};
    ASSERT_EQ(rig.batcher.order.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(rig.batcher.order[i], expected[i]) << i;
    // Records 0 and 2 are equal in layer and sequence, so neither may be less than the other. A
    // strict weak ordering requires this, and std::stable_sort depends on it.
    EXPECT_FALSE(sprite_draw_order_less(rig.batcher.records[0], rig.batcher.records[2]));
    EXPECT_FALSE(sprite_draw_order_less(rig.batcher.records[2], rig.batcher.records[0]));
}

// The frame's sort against the comparison it stands for, over the band edges and signed
// sequences.
TEST(SpriteBatches, TheFramesSortIsTheStableSortOfTheDrawOrder)
{
    const std::int32_t layers[] = {0,     8,     9,     4095,  4096, 32766,      32767,
                                   32768, 40000, 65535, 65536, -1,   0x7FFFFFFF, -32768};
    const std::int32_t sequences[] = {0, 1, -1, 2, 0x7FFFFFFF, -0x7FFFFFFF - 1};
    std::vector<SpriteRecord> records;
    // A fixed seed makes the same 3000 records on every run, so a failure can be repeated. They
    // share 14 * 6 = 84 possible pairs of layer and sequence, so ties are certain and the
    // stability of the sort is really tested.
    std::uint32_t s = 41;
    for (int i = 0; i < 3000; ++i) {
        s = s * 1664525u + 1013904223u;
        SpriteRecord record;
        record.quad.blend = layers[(s >> 8) % std::size(layers)];
        record.quad.sequence = sequences[(s >> 20) % std::size(sequences)];
        records.push_back(record);
    }
    std::vector<std::uint32_t> expected(records.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = std::uint32_t(i);
    std::stable_sort(expected.begin(), expected.end(), [&records](std::uint32_t a, std::uint32_t b) {
        // The expected order comes from the comparison itself. A change to the draw order must
        // therefore be made both there and in the keys of sprite_draw_sort, or the two results
        // part.
        return sprite_draw_order_less(records[a], records[b]);
    });
    std::vector<std::uint32_t> order;
    std::vector<std::uint64_t> scratch;
    sprite_draw_sort(records, order, scratch);
    EXPECT_EQ(order, expected);
    // The vectors still hold the previous result here, so this also checks that sorting no records
    // clears the order instead of leaving old indices behind.
    sprite_draw_sort({}, order, scratch);
    EXPECT_TRUE(order.empty());
}

TEST(SpriteBatches, RunsOfOneStateShareABatchAndInvisibleSpritesDoNotSplitIt)
{
    // All sprites share one layer and sequence, so they are drawn as submitted, and only a change
    // of state can end a batch.
    BatchesRig rig;
    SpriteQuad hidden = batches_quad(300);
    hidden.alpha = 0.0f; // byte 255 times 0
    SpriteQuad wrapped = batches_quad(300);
    // The alpha byte 0x80 is 128, and 128 * 2 = 256 is 0 in its low byte, so this sprite counts as
    // invisible although its alpha factor is large.
    wrapped.color = 0x80FFFFFFu;
    wrapped.alpha = 2.0f; // 256 keeps no low byte
    SpriteQuad smooth = batches_quad(300);
    smooth.flags = kSpriteSmooth;
    SpriteQuad left = batches_quad(300);
    left.anchor_mode = 2;
    SpriteQuad centred = batches_quad(300);
    centred.anchor_mode = 1; // the same as 0
    rig.add(batches_quad(300), 7);
    rig.add(hidden, 7);
    // This sprite has a texture of its own between two sprites of texture 7. If it were dropped
    // only after the state comparison, the run of texture 7 would break in two.
    rig.add(wrapped, 9);
    rig.add(batches_quad(300), 7);
    rig.add(batches_quad(300), 8);
    rig.add(smooth, 8);
    rig.add(left, 8);
    rig.add(centred, 8);
    rig.add(batches_quad(300), 8);
    rig.build();
    struct Expect {
        std::int32_t texture;
        std::uint8_t anchor;
        std::uint8_t smooth;
        std::int32_t first;
        std::int32_t count;
    };
    // Seven of the nine sprites are visible, giving 42 vertices. The first batch joins records 0
    // and 3 across the two invisible ones. The last joins the centred sprite with a plain one,
    // since anchor modes 0 and 1 both end up as 1. The earlier batch of texture 8 is not reopened,
    // as that would change the draw order.
    const Expect expected[] = {
        {7, 1, 0, 0, 12}, {8, 1, 0, 12, 6}, {8, 1, 1, 18, 6}, {8, 2, 0, 24, 6}, {8, 1, 0, 30, 12}};
    ASSERT_EQ(rig.batcher.batches.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const SpriteBatch& batch = rig.batcher.batches[i];
        EXPECT_EQ(batch.texture, expected[i].texture) << i;
        EXPECT_EQ(batch.anchor, expected[i].anchor) << i;
        EXPECT_EQ(batch.smooth, expected[i].smooth) << i;
        EXPECT_EQ(batch.first_vertex, expected[i].first) << i;
        EXPECT_EQ(batch.vertex_count, expected[i].count) << i;
        EXPECT_EQ(batch.kind, 12) << i;
        EXPECT_EQ(batch.view, -1) << i;
    }
}

TEST(SpriteBatches, ViewsSplitBatchesAndFrameOnlyTheLowerKinds)
{
    BatchesRig rig;
    const float views[2][4] = {{0, 0, 320, 480}, {320, 0, 320, 480}};
    // Only views 0 and 1 exist, so a quad asking for view 2 is out of range.
    rig.batcher.view_count = 2;
    for (int v = 0; v < 2; ++v)
        for (int i = 0; i < 4; ++i) {
            rig.batcher.view_rects[v][i] = views[v][i];
            rig.batcher.widen_rects[v][i] = views[v][i];
        }
    struct Case {
        std::int32_t layer;
        std::int32_t view;
        std::uint32_t flags;
        std::int32_t batch_view;
        std::uint8_t full_window;
    };
    // The layers rise, so the draw order is the table order and batch i belongs to case i.
    // Neighbours differ in kind, view or full-window state, so none of them merge.
    const Case cases[] = {
        {5, 1, 0, 1, 0},                    // kind 0 in a view
        {300, 0, 0, 0, 0},                  // kind 12 in a view
        {301, 1, 0, 1, 0},                  //
        {302, 2, 0, -1, 0},                 // view out of range: the safe area
        {303, 1, kSpriteFullWindow, -1, 1}, // full window ignores the view
        {5000, 1, 0, -1, 0},                // kind 14 never takes a view
    };
    for (const Case& c : cases) {
        SpriteQuad quad = batches_quad(c.layer);
        quad.view = c.view;
        quad.flags = c.flags;
        rig.add(quad);
    }
    rig.build();
    ASSERT_EQ(rig.batcher.batches.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(rig.batcher.batches[i].view, cases[i].batch_view) << i;
        EXPECT_EQ(rig.batcher.batches[i].full_window, cases[i].full_window) << i;
    }
}

TEST(SpriteBatches, MirrorAndFlipExchangeTheTextureEdges)
{
    struct Case {
        std::uint32_t flags;
        float u_left;
        float u_right;
        float v_top;
        float v_bottom;
    };
    // Source 2..6 x 1..3 of a 8 x 4 sheet, or of the 16 x 16 pixels with flag 0x2.
    const Case cases[] = {
        {0, 0.25f, 0.75f, 0.25f, 0.75f},
        {kSpriteMirror, 0.75f, 0.25f, 0.25f, 0.75f},
        {kSpriteFlip, 0.25f, 0.75f, 0.75f, 0.25f},
        {kSpriteMirror | kSpriteFlip, 0.75f, 0.25f, 0.75f, 0.25f},
        {kSpritePixelSize, 0.125f, 0.375f, 0.0625f, 0.1875f},
    };
    for (const Case& c : cases) {
        BatchesRig rig;
        SpriteQuad quad = batches_quad(300);
        quad.src_x0 = 2.0f;
        quad.src_x1 = 6.0f;
        quad.src_y0 = 1.0f;
        quad.src_y1 = 3.0f;
        quad.sheet_w = 8.0f;
        quad.sheet_h = 4.0f;
        quad.flags = c.flags;
        SpriteRecord record;
        record.quad = quad;
        record.texture = 3;
        // The texture size differs from the 8 x 4 sheet on purpose, so that using the wrong
        // divisor shows in the result.
        record.tex_px_w = 16;
        record.tex_px_h = 16;
        rig.batcher.records.push_back(record);
        rig.build();
        // Triangles (top-left, top-right, bottom-right), (top-left, bottom-right, bottom-left).
        const SpriteVertex* v = rig.vertices.data();
        EXPECT_FLOAT_EQ(v[0].u, c.u_left) << c.flags;
        EXPECT_FLOAT_EQ(v[1].u, c.u_right) << c.flags;
        EXPECT_FLOAT_EQ(v[5].u, c.u_left) << c.flags;
        EXPECT_FLOAT_EQ(v[0].v, c.v_top) << c.flags;
        EXPECT_FLOAT_EQ(v[2].v, c.v_bottom) << c.flags;
        EXPECT_FLOAT_EQ(v[5].v, c.v_bottom) << c.flags;
    }
}

TEST(SpriteBatches, ColourEdgesModeAndShaderValues)
{
    BatchesRig rig;
    SpriteQuad quad = batches_quad(300);
    quad.color = 0xFF336699u;
    // 255 * 0.5 = 127.5 is cut to 127, so the expected alpha is 127 / 255 and not exactly one
    // half.
    quad.alpha = 0.5f; // 127
    quad.edge_left = 0.0f;
    quad.edge_right = 0.5f;
    quad.flags = kSpriteModeZero;
    quad.sheet_w = 8.0f;
    // A sheet height below 1 shows the lower limit on the divisor: the line period is divided by
    // 1, not by 0.5, and stays 3.
    quad.sheet_h = 0.5f;
    quad.softness = 4.0f;
    quad.line_value = 2.0f;
    quad.line_period = 3.0f;
    rig.add(quad);
    rig.build();
    const SpriteVertex* v = rig.vertices.data();
    const float a = 127.0f / 255.0f;
    // The edge factors multiply the alpha by side. Vertices 0, 3 and 5 are on the left and get 0,
    // while 1, 2 and 4 are on the right and get half. The left edge is fully clear, yet the sprite
    // is still drawn.
    const float alphas[6] = {0.0f, a * 0.5f, a * 0.5f, 0.0f, a * 0.5f, 0.0f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].r, 0x33 / 255.0f) << i;
        EXPECT_FLOAT_EQ(v[i].g, 0x66 / 255.0f) << i;
        EXPECT_FLOAT_EQ(v[i].b, 0x99 / 255.0f) << i;
        EXPECT_FLOAT_EQ(v[i].a, alphas[i]) << i;
        EXPECT_EQ(v[i].mode, 0.0f) << i;
        EXPECT_FLOAT_EQ(v[i].param_a, 0.5f) << i;  // 4 / 8
        EXPECT_FLOAT_EQ(v[i].param_c, 0.25f) << i; // 2 / 8
        EXPECT_FLOAT_EQ(v[i].param_b, 3.0f) << i;  // 3 / max(1, 0.5)
    }
}

TEST(SpriteBatches, OnlyTheFirstSixteenThousandSpritesInDrawOrderAreTaken)
{
    BatchesRig rig;
    // Layer 400 is submitted first but drawn last. This tells a limit applied after sorting from
    // one applied to the submission order.
    for (int i = 0; i < 20'000; ++i)
        rig.add(batches_quad(i < 10'000 ? 400 : 300), i < 10'000 ? 4 : 3); // a batch per layer
    rig.build();
    ASSERT_EQ(rig.batcher.batches.size(), 2u);
    EXPECT_EQ(rig.batcher.batches[0].vertex_count, 6 * 10'000); // layer 300 first
    // The limit is 16,384 sprites: layer 300 uses 10,000, which leaves 6,384 for layer 400. The
    // sprites left out are those drawn last.
    EXPECT_EQ(rig.batcher.batches[1].vertex_count, 6 * 6'384);
    EXPECT_EQ(rig.batcher.batches[1].texture, 4);
}

// The pixel a vertex lands on: the viewport maps normalised coordinates back.
float batches_pixel(float ndc, float origin, float extent)
{
    return origin + (ndc + 1.0f) * extent / 2.0f;
}

// On any target the fitted 640 x 480 picture is s units wide per unit and centred; a sprite of
// the safe-area kinds keeps its place on it, up to the half-pixel terms of the mapping.
TEST(SpriteBatches, SpritesKeepTheirPlaceOnTheFittedPictureOnFourByThreeAndWideTargets)
{
    struct Target {
        std::int32_t width;
        std::int32_t height;
        bool fit_43;
        float scale;
        float left; // the fitted picture's left edge, pixels
        float viewport_w;
    };
    // The scale is the smaller of width / 640 and height / 480. For 1280 x 720 that is 1.5, so the
    // picture is 960 wide and starts at (1280 - 960) / 2 = 160. Unfitted, the viewport widens to
    // the full 1280, while fitted it stays at 576 * 1.5 = 864.
    const Target targets[] = {
        {640, 480, false, 1.0f, 0.0f, 576.0f},       {1280, 960, false, 2.0f, 0.0f, 1152.0f},
        {1280, 720, false, 1.5f, 160.0f, 1280.0f}, // 853.33 units wide
        {1280, 720, true, 1.5f, 160.0f, 864.0f},   // 576 units
        {1920, 1080, false, 2.25f, 240.0f, 1920.0f},
    };
    for (const Target& t : targets) {
        // The two layers are of kinds 12 and 14, which must agree on where the picture lies.
        for (const std::int32_t layer : {300, 5000}) {
            BatchesRig rig;
            SpriteQuad quad = batches_quad(layer);
            quad.x = 200.0f;
            quad.y = 100.0f;
            quad.w = 64.0f;
            quad.h = 32.0f;
            rig.add(quad);
            rig.build(t.width, t.height, t.fit_43);
            ASSERT_EQ(rig.batcher.batches.size(), 1u);
            const SpriteClip clip = sprite_batch_clip(rig.batcher, rig.batcher.batches[0], float(t.width),
                                                      float(t.height), t.fit_43, 100, 0.0f, 0.0f);
            EXPECT_NEAR(clip.viewport[2], t.viewport_w, 0.01f) << t.width << "x" << t.height;
            const SpriteVertex* v = rig.vertices.data();
            const float tolerance = 1.5f * t.scale; // the half-unit terms of the mapping
            // On 1280 x 720 the left edge belongs at 160 + 200 * 1.5 = 460 and the right edge at
            // 160 + 264 * 1.5 = 556, whether or not the picture is fitted. The viewport differs
            // between the two, so the vertices have to differ as well.
            EXPECT_NEAR(batches_pixel(v[0].x, clip.viewport[0], clip.viewport[2]), t.left + 200.0f * t.scale,
                        tolerance)
                << t.width << "x" << t.height << " layer " << layer;
            EXPECT_NEAR(batches_pixel(v[1].x, clip.viewport[0], clip.viewport[2]), t.left + 264.0f * t.scale,
                        tolerance);
            const float top = (float(t.height) - 480.0f * t.scale) / 2.0f;
            EXPECT_NEAR(batches_pixel(v[0].y, clip.viewport[1], clip.viewport[3]), top + 100.0f * t.scale,
                        tolerance);
            EXPECT_NEAR(batches_pixel(v[2].y, clip.viewport[1], clip.viewport[3]), top + 132.0f * t.scale,
                        tolerance);
        }
    }
}

TEST(SpriteBatches, VertexCoordinatesOfTheSafeAreaOnFourByThree)
{
    // K = 576 / 2 - 0.5 = 287.5 across, 448 / 2 - 0.5 = 223.5 down.
    BatchesRig rig;
    SpriteQuad quad = batches_quad(300);
    // 32.7 becomes 32, which is the left edge of the safe area, so the sprite starts at 0 within
    // it.
    quad.x = 32.7f; // rounded down without the smooth flag
    quad.y = 16.0f;
    quad.w = 576.0f;
    quad.h = 448.0f;
    rig.add(quad);
    rig.build();
    const SpriteVertex* v = rig.vertices.data();
    EXPECT_FLOAT_EQ(v[0].x, -1.0f + 1.0f / 576.0f);
    EXPECT_FLOAT_EQ(v[0].y, -1.0f + 1.0f / 448.0f);
    // Dividing by 287.5 instead of 288 puts the far corner slightly past 1: 288.5 / 287.5 + 1 /
    // 576 is about 1.005. The near corner is at -1 + 1 / 576, so the two sides are not
    // symmetrical.
    EXPECT_FLOAT_EQ(v[2].x, (576.0f - 287.5f) / 287.5f + 1.0f / 576.0f);
    EXPECT_FLOAT_EQ(v[2].y, (448.0f - 223.5f) / 223.5f + 1.0f / 448.0f);
    const SpriteClip clip =
        sprite_batch_clip(rig.batcher, rig.batcher.batches[0], 640, 480, false, 100, 0, 0);
    const float viewport[4] = {32, 16, 576, 448};
    const std::int32_t scissor[4] = {32, 16, 576, 448};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(clip.viewport[i], viewport[i]) << i;
        EXPECT_EQ(clip.scissor[i], scissor[i]) << i;
    }
}

TEST(SpriteBatches, RotationTurnsTheCornersAboutThePivot)
{
    BatchesRig rig;
    SpriteQuad quad = batches_quad(300);
    quad.x = 132.0f; // left 100 in the area
    quad.y = 116.0f; // top 100
    quad.w = 20.0f;
    quad.h = 10.0f;
    // A centre of (0, 0) makes the top-left corner the pivot, so that corner stays at (100, 100)
    // within the safe area.
    quad.centre_x = 0.0f;
    quad.centre_y = 0.0f;
    quad.angle = 1.5707964f; // a quarter turn: (dx, dy) -> (-dy, dx)
    rig.add(quad);
    rig.build();
    const float kx = 287.5f;
    const float ky = 223.5f;
    // These undo the mapping from area units to normalised coordinates: take off the half-pixel
    // term, then scale by K and add K. They must change together with the vertex formula.
    auto unit_x = [&](float ndc) { return (ndc - 1.0f / 576.0f) * kx + kx; };
    auto unit_y = [&](float ndc) { return (ndc - 1.0f / 448.0f) * ky + ky; };
    const SpriteVertex* v = rig.vertices.data();
    EXPECT_NEAR(unit_x(v[1].x), 100.0f, 1e-3f); // top-right (120, 100) -> (100, 120)
    EXPECT_NEAR(unit_y(v[1].y), 120.0f, 1e-3f);
    // From the pivot this corner is (20, 10), which turns into (-10, 20) and lands on (90, 120).
    EXPECT_NEAR(unit_x(v[2].x), 90.0f, 1e-3f); // bottom-right (120, 110) -> (90, 120)
    EXPECT_NEAR(unit_y(v[2].y), 120.0f, 1e-3f);
}

TEST(SpriteBatches, FullWindowSpritesStretchOverTheTarget)
{
    for (const std::int32_t width : {640, 1280, 1920}) {
        // Layer 100 is of kind 12 and layer 32767 of kind 15. Both fill the target but measure
        // positions from different origins.
        for (const std::int32_t layer : {100, 32767}) {
            BatchesRig rig;
            SpriteQuad quad = batches_quad(layer);
            quad.x = 0.0f;
            quad.y = 0.0f;
            quad.w = 640.0f;
            quad.h = 480.0f;
            quad.flags = kSpriteFullWindow;
            rig.add(quad);
            rig.build(width, 720);
            const SpriteClip clip = sprite_batch_clip(rig.batcher, rig.batcher.batches[0], float(width),
                                                      720.0f, false, 100, 0, 0);
            EXPECT_EQ(clip.viewport[0], 0.0f);
            EXPECT_EQ(clip.viewport[2], float(width));
            EXPECT_EQ(clip.scissor[2], width);
            EXPECT_EQ(clip.scissor[3], 720);
            // Layer 100 covers the frame; the top layer's frame is the whole picture, so the
            // sprite sits 32 x 16 units up and left.
            const float shift_x = layer == 100 ? 0.0f : -32.0f;
            const float shift_y = layer == 100 ? 0.0f : -16.0f;
            const SpriteVertex* v = rig.vertices.data();
            // The position is read back in 640 x 480 units, not in target pixels, so one expected
            // value serves all three widths. The tolerance of one unit leaves room for the
            // half-pixel terms.
            EXPECT_NEAR(batches_pixel(v[0].x, 0.0f, 640.0f), shift_x, 1.0f) << width << " " << layer;
            EXPECT_NEAR(batches_pixel(v[0].y, 0.0f, 480.0f), shift_y, 1.0f) << width << " " << layer;
            EXPECT_NEAR(batches_pixel(v[2].x, 0.0f, 640.0f), 640.0f + shift_x, 2.0f);
        }
    }
}

TEST(SpriteBatches, AnchoredScissorsMoveByTheHudShiftAndTheFrameOffset)
{
    // The batcher stays empty, since each clip here is worked out from a hand-made batch and
    // nothing needs to be built.
    SpriteBatcher batcher;
    struct Case {
        std::uint8_t anchor;
        float ox;
        std::int32_t left;
        std::int32_t width;
    };
    // 840 x 480: s 1, the picture at x 100, extra 100 units, fx 132; p = 50% of extra.
    const Case cases[] = {
        {1, 0.0f, 132, 576},  {0, 0.0f, 132, 576}, {2, 0.0f, 82, 576},   {3, 0.0f, 182, 576},
        {1, 10.0f, 142, 576}, {4, 10.0f, 0, 840},  {2, -100.0f, 0, 558}, {3, 100.0f, 282, 558},
    };
    for (const Case& c : cases) {
        SpriteBatch batch;
        batch.kind = 12;
        batch.anchor = c.anchor;
        const SpriteClip clip = sprite_batch_clip(batcher, batch, 840, 480, false, 50, c.ox, 0.0f);
        EXPECT_EQ(clip.scissor[0], c.left) << int(c.anchor) << " " << c.ox;
        EXPECT_EQ(clip.scissor[2], c.width) << int(c.anchor) << " " << c.ox;
        // Only the widened area's scissor takes the height the viewport grows by.
        EXPECT_EQ(clip.scissor[1], c.anchor == 4 ? 0 : 16);
        EXPECT_EQ(clip.scissor[3], c.anchor == 4 ? 480 : 448);
        // The viewport is the same in every row, so neither the anchor nor the offset moves it.
        // Only the scissor follows them.
        EXPECT_FLOAT_EQ(clip.viewport[0], 0.0f);
        EXPECT_FLOAT_EQ(clip.viewport[2], 840.0f);
    }
    SpriteBatch batch;
    batch.kind = 12;
    batch.anchor = 2;
    // Fitting leaves no widened area to shift into, so anchor 2 gets the plain safe area, and the
    // viewport shrinks to it as well.
    const SpriteClip fitted = sprite_batch_clip(batcher, batch, 840, 480, true, 50, 0.0f, 0.0f);
    EXPECT_EQ(fitted.scissor[0], 132) << "no hud shift with fit_43";
    EXPECT_FLOAT_EQ(fitted.viewport[0], 132.0f);
    EXPECT_FLOAT_EQ(fitted.viewport[2], 576.0f);
}

TEST(SpriteBatches, UntexturedBatchesSampleTheWhiteTexture)
{
    SpriteBatch batch;
    batch.texture = -1;
    TextureSetKey key = sprite_texture_key(batch);
    // Texture -1 is replaced by index 0, so an untextured batch still has something to bind and
    // needs no separate path.
    EXPECT_EQ(key[0].texture, 0);
    EXPECT_EQ(key[0].nearest, 1);
    EXPECT_EQ(key[0].address_u, 0);
    batch.texture = 5;
    batch.smooth = 1;
    key = sprite_texture_key(batch);
    EXPECT_EQ(key[0].texture, 5);
    // The nearest field is the opposite of the batch's smooth field.
    EXPECT_EQ(key[0].nearest, 0);
    // The other three slots do not depend on the batch. Keeping them constant lets batches with
    // the same texture and filter share one key.
    for (std::size_t slot = 1; slot < 4; ++slot) {
        EXPECT_EQ(key[slot].texture, 0);
        EXPECT_EQ(key[slot].address_u, 1);
        EXPECT_EQ(key[slot].address_v, 1);
        EXPECT_EQ(key[slot].nearest, 0);
    }
}

TEST(SpriteSubmission, TexturesResolveThroughTheProducersTable)
{
    Renderer renderer;
    // The quad's key is an index into this table. Slot 1 exists but has texture -1, which differs
    // from a negative key: its sprite is dropped, while a negative key means untextured and is
    // kept.
    const std::vector<TextureSlot> table = {{4, 32, 16}, {-1, 1, 1}, {9, 8, 8}};
    struct Case {
        std::int32_t key;
        bool kept;
        std::int32_t texture;
        std::int32_t px_w;
    };
    const Case cases[] = {
        {0, true, 4, 32}, {1, false, 0, 0},  {2, true, 9, 8},
        {3, false, 0, 0}, {-1, true, -1, 1}, {-7, true, -1, 1},
    };
    std::vector<SpriteQuad> quads;
    for (const Case& c : cases)
        quads.push_back(batches_quad(300, c.key));
    renderer_add_sprites(renderer, quads, table);
    ASSERT_TRUE(renderer.sprites);
    EXPECT_EQ(renderer_view_count(renderer), 0) << "made with no views";
    // The dropped quads leave no gaps, so next counts only the kept cases and must end at the
    // number of records.
    std::size_t next = 0;
    for (const Case& c : cases) {
        if (!c.kept)
            continue;
        ASSERT_LT(next, renderer.sprites->records.size());
        const SpriteRecord& record = renderer.sprites->records[next++];
        EXPECT_EQ(record.quad.key, c.key);
        EXPECT_EQ(record.texture, c.texture) << c.key;
        EXPECT_EQ(record.tex_px_w, c.px_w) << c.key;
    }
    EXPECT_EQ(next, renderer.sprites->records.size());

    renderer_add_sprites(renderer, quads, {});
    // Adding appends: the four records from before stay, and only the quads with keys -1 and -7
    // join them, which makes six.
    EXPECT_EQ(renderer.sprites->records.size(), 6u) << "an empty table passes only untextured sprites";
    renderer_set_sprites(renderer, std::vector<SpriteQuad>(1, batches_quad(9)), {});
    // Setting replaces the list, so the six earlier records are gone and one remains.
    ASSERT_EQ(renderer.sprites->records.size(), 1u);
    EXPECT_EQ(renderer.sprites->records[0].quad.blend, 9);
}

} // namespace
