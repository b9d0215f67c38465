/*
 * Draws trail ribbons and judges them by what comes out: the vertex bytes sent to a recording
 * renderer and the draw items appended. RibbonFixture builds an effects state with a marked vertex
 * template and meshes for view 0, and fills trail slots on request. The first test dumps template,
 * inputs and ribbons to a temporary folder, where a Python script checks the geometry; mesh,
 * bucket and style fields are compared here. The second covers a template too short for a quad and
 * an empty one.
 */
#include "battle/effects/fx_trails_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/effects/fx_pass_assets.h"
#include "battle/effects/fx_state.h"
#include "battle/scene/support/recording_renderer.h"
#include "render/renderer_meshes.h"
#include "support/test_support.h"

namespace {

constexpr int kRibbonTemplateVertices = 130; // 32 quads and two the strip never reaches

struct RibbonFixture {
    qt_test::RecordingRenderer recording;
    std::unique_ptr<FxState> fx = effects_state_create();

    RibbonFixture()
    {
        FxAssets& a = fx->assets;
        // Position, normal x and uv y change from vertex to vertex, so ribbon data taken over from
        // the wrong template vertex does not match.
        for (int i = 0; i < kRibbonTemplateVertices; ++i) {
            ModelVertex v{};
            v.position[0] = float(i);
            v.normal[0] = 0.25f * float(i);
            v.normal[2] = -1.0f;
            v.colour[0] = 9;
            v.colour[3] = 7;
            v.uv[0] = float(i % 4) * 0.5f;
            v.uv[1] = float(i) / 130.0f;
            a.trail_vertices.push_back(v);
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(a.trail_vertices.data());
        const std::span<const std::uint8_t> span(bytes, a.trail_vertices.size() * sizeof(ModelVertex));
        for (int k = 0; k < FxAssets::kTrails; ++k)
            a.trail_meshes[0][std::size_t(k)] = renderer_create_mesh(recording.renderer, span, {});
        // View 0 is the only row with meshes. Without one, trail 7 must yield neither a buffer
        // update nor a draw item, even while active.
        a.trail_meshes[0][7] = -1;
        for (ModelObject& m : a.trail_models)
            m = fx_pass_test::pass_object();
        a.loaded = true;
    }

    // Activates slot k and returns the slot itself, so a test can overwrite fields afterwards. The
    // style fields and fade_age keep what the state was created with.
    FxTrail& trail(int k, int count, int hold)
    {
        FxTrail& t = fx->trails[k];
        t.active = true;
        t.count = count;
        t.hold = hold;
        t.colour = -1;
        t.params[0] = 0.1f;
        t.params[1] = 1.5f;
        t.params[2] = 255.0f;
        t.params[3] = 0.0f;
        // A curve of radius 4 that drifts 0.3 along x. Neighbours stay over 0.5 apart, so a
        // segment shorter than 0.1 exists only where a test makes one. Slots 0, 3 and 6 stay flat,
        // while slot 5 rises 0.1 a point.
        for (int i = 0; i < FxTrail::kPoints; ++i) {
            const float a = float(i) * 0.21f + float(k);
            t.points[i] = {std::cos(a) * 4.0f + float(i) * 0.3f, 1.0f + float(i) * 0.05f * float(k % 3),
                           std::sin(a) * 4.0f};
        }
        t.previous_head = {t.points[0].x - 0.4f, t.points[0].y + 0.2f, t.points[0].z + 0.1f};
        return t;
    }
};

// Nine significant digits bring a finite float back exactly, so the script computes from the same
// values. v must point at n floats in a row: 33 points of x, y, z are read as 99.
std::string ribbon_line(const char* key, const float* v, int n)
{
    std::string out = key;
    char number[32];
    for (int i = 0; i < n; ++i) {
        std::snprintf(number, sizeof number, " %.9g", double(v[i]));
        out += number;
    }
    return out + "\n";
}

TEST(TrailRibbons, StripBytesMatchANumpyModel)
{
    RibbonFixture t;
    t.trail(0, 20, 32).fade_age = 15;
    t.trail(1, 1, 32);
    FxTrail& styled = t.trail(3, 33, 28);
    styled.style = 2;
    styled.style_value = std::int32_t(0xFFFF0000u);
    styled.params[0] = 0.5f;
    styled.params[2] = 150.0f;
    FxTrail& tinted = t.trail(4, 33, 0);
    tinted.style = 1;
    tinted.colour = 1234;
    // Two points closer than 0.1: the side comes from the segment before.
    FxTrail& bent = t.trail(5, 33, 32);
    bent.points[9] = {bent.points[8].x + 0.01f, bent.points[8].y, bent.points[8].z};
    // A hold below 0 must stay inside the 33 points.
    t.trail(6, 12, -40);
    t.trail(7, 33, 32); // no mesh in this view
    t.trail(8, 33, 32).fade_age = 30;
    const Vec3f eye{1.0f, 6.0f, 12.0f};
    // Exact in binary and in the six decimals of std::to_string, so the script gets it unrounded.
    const float blend = 0.375f;

    std::vector<DrawItem> items;
    // View 5 draws with view 0's meshes.
    trails_draw(*t.fx, t.recording.renderer, kMat4Identity, eye, 5, blend, items);

    const auto& updates = t.recording.record.buffer_updates;
    // Slot 2 was never activated and slot 7 has no mesh. The others come out in slot order, so n
    // indexes this list, the updates and the items alike.
    const int drawn[] = {0, 1, 3, 4, 5, 6, 8};
    ASSERT_EQ(updates.size(), std::size(drawn));
    ASSERT_EQ(items.size(), std::size(drawn));
    qt_test::TempDir dir;
    const FxAssets& a = t.fx->assets;
    qt_test::write_file(dir / "template.bin",
                        std::string_view(reinterpret_cast<const char*>(a.trail_vertices.data()),
                                         a.trail_vertices.size() * sizeof(ModelVertex)));
    std::string inputs = ribbon_line("eye", &eye.x, 3);
    inputs += "t " + std::to_string(blend) + "\n";
    for (std::size_t n = 0; n < std::size(drawn); ++n) {
        const int k = drawn[n];
        const FxTrail& trail = t.fx->trails[k];
        EXPECT_EQ(updates[n].id, a.trail_meshes[0][std::size_t(k)]);
        EXPECT_EQ(items[n].mesh, a.trail_meshes[0][std::size_t(k)]);
        EXPECT_EQ(items[n].bucket, 9);
        qt_test::write_file(dir / ("trail_" + std::to_string(k) + ".bin"),
                            std::string_view(reinterpret_cast<const char*>(updates[n].bytes.data()),
                                             updates[n].bytes.size()));
        inputs += "trail " + std::to_string(k) + "\n";
        inputs += ribbon_line("points", &trail.points[0].x, 99);
        inputs += ribbon_line("previous_head", &trail.previous_head.x, 3);
        inputs += ribbon_line("params", trail.params, 4);
        inputs += "count " + std::to_string(trail.count) + "\nhold " + std::to_string(trail.hold) +
                  "\nfade_age " + std::to_string(trail.fade_age) + "\n";
    }
    qt_test::write_file(dir / "inputs.txt", inputs);
    const std::string run = std::string("'") + QT_BATTLE_PYTHON3 + "' '" + QT_BATTLE_EFFECTS_TEST_DIR +
                            "/check_trail_ribbons.py' '" + dir.path().string() + "'";
    // The exit status is the whole verdict on the ribbon bytes. A Python that cannot be started
    // also gives a nonzero status and fails the test.
    EXPECT_EQ(std::system(run.c_str()), 0);

    // Styles: 0 the default texture, 1 the trail's colour as texture, 2 untextured and tinted.
    EXPECT_EQ(items[0].texture_base, 365);
    EXPECT_EQ(items[0].draw_flags, 0x200000u);
    EXPECT_EQ(items[0].tint, -1);
    // Items count in draw order, not by slot: items[2] is trail 3 and items[3] is trail 4.
    EXPECT_EQ(items[2].texture_base, -1);
    EXPECT_EQ(items[2].draw_flags, 0x8020u);
    EXPECT_EQ(std::uint32_t(items[2].tint), 0xFFFF0000u);
    EXPECT_EQ(items[3].texture_base, 1234);
    EXPECT_EQ(items[3].draw_flags, 0x200000u);
}

TEST(TrailRibbons, SmallTemplatesAndLoneHeads)
{
    RibbonFixture t;
    // One vertex short of a quad, so there is no room for a single ribbon segment.
    t.fx->assets.trail_vertices.resize(3);
    t.trail(0, 1, 32);
    std::vector<DrawItem> items;
    trails_draw(*t.fx, t.recording.renderer, kMat4Identity, Vec3f{}, 0, 0.0f, items);
    ASSERT_EQ(t.recording.record.buffer_updates.size(), 1u);
    EXPECT_EQ(t.recording.record.buffer_updates[0].bytes.size(), 3 * sizeof(ModelVertex));
    // The three template vertices go out as they were.
    EXPECT_EQ(0, std::memcmp(t.recording.record.buffer_updates[0].bytes.data(),
                             t.fx->assets.trail_vertices.data(), 3 * sizeof(ModelVertex)));
    EXPECT_EQ(items.size(), 1u);

    // The recorder keeps the earlier update, so a count still at 1 shows that an empty template
    // uploads nothing.
    t.fx->assets.trail_vertices.clear();
    items.clear();
    trails_draw(*t.fx, t.recording.renderer, kMat4Identity, Vec3f{}, 0, 0.0f, items);
    EXPECT_EQ(t.recording.record.buffer_updates.size(), 1u);
    EXPECT_TRUE(items.empty());
}

} // namespace
