#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <SDL3/SDL_error.h>

#include "battle/effects/billboard.h"
#include "battle/effects/billboard_vertices.h"
#include "model/scene_matrices.h"
#include "render/frame_params.h"
#include "render/renderer_textures.h"
#include "render/renderer_ui_scale.h"
#include "render/scene_draw_list.h"
#include "render_gpu/support/gpu_fixture.h"
#include "support/test_support.h"

namespace {

using ParticleBurst = render_test::GpuTest;

// One particle of the burst in camera space (the view is the identity, so the billboard's
// place is the point with z mirrored).
struct BurstParticle {
    float x, y, depth, half, angle;
    float red, green, blue, alpha;
    std::int32_t cell;
    bool adds; // its record's draw flag: w 0
};

Billboard burst_billboard(const BurstParticle& p)
{
    Billboard b;
    b.position = Vec3f{p.x, p.y, -p.depth};
    b.tail = b.position;
    b.half_size = p.half;
    b.angle = p.angle;
    b.red = p.red;
    b.green = p.green;
    b.blue = p.blue;
    b.alpha = p.alpha;
    b.cell = p.cell;
    b.draw_flag = p.adds;
    return b;
}

// A point of the particle's quad: reach 0 its centre, 1 a corner (ox, oy) of its turned square.
std::string burst_sample(const BurstParticle& p, float ox, float oy, float reach, int r, int g, int b)
{
    const float c = std::cos(p.angle) * p.half;
    const float s = std::sin(p.angle) * p.half;
    const float x = p.x + reach * (ox * c - oy * s);
    const float y = p.y + reach * (ox * s + oy * c);
    return "sample " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(p.depth) + " " +
           std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + "\n";
}

std::string burst_corners(const BurstParticle& p, float reach, int r, int g, int b)
{
    std::string out;
    for (const float ox : {-1.0f, 1.0f})
        for (const float oy : {-1.0f, 1.0f})
            out += burst_sample(p, ox, oy, reach, r, g, b);
    return out;
}

// A burst over black: an opaque red particle with a small additive blue one in front of its
// centre, a white one on atlas cell 9 (the atlas is white but for that cyan cell) and a
// half-transparent green one; one behind the eye is left out. Their centres, points near their
// turned corners and points just past them must be where Pillow projects them.
TEST_F(ParticleBurst, QuadsTurnedAndBlendedWherePillowPutsThem)
{
    ASSERT_TRUE(start()) << error;
    // Cells of 8 x 8 texels, so that the linear filter stays inside a cell at the points sampled.
    constexpr int kAtlasWidth = 64;
    std::vector<std::uint8_t> atlas(kAtlasWidth * 32 * 4, 255);
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            atlas[std::size_t((y * kAtlasWidth + x) * 4)] = 0; // cell 9: cyan
    const std::int32_t texture = renderer_create_texture(renderer, kAtlasWidth, 32, atlas);
    ASSERT_GE(texture, 0) << SDL_GetError();

    const BurstParticle red{-2.0f, 0.0f, 10.0f, 0.6f, 0.3f, 1, 0, 0, 1, 0, false};
    const BurstParticle blue{-2.0f, 0.0f, 9.9f, 0.3f, 0.0f, 0, 0, 1, 1, 0, true};
    const BurstParticle cyan{2.0f, 0.0f, 12.0f, 0.8f, -0.5f, 1, 1, 1, 1, 9, false};
    const BurstParticle green{0.0f, 1.8f, 10.0f, 0.5f, 0.8f, 0, 1, 0, 0.5f, 0, false};
    const BurstParticle behind{0.0f, 0.0f, -3.0f, 5.0f, 0.0f, 1, 1, 1, 1, 0, false};
    std::vector<Billboard> billboards;
    for (const BurstParticle& p : {red, blue, cyan, green, behind})
        billboards.push_back(burst_billboard(p));
    std::vector<BillboardVertex> vertices;
    billboards_build_vertices(billboards, kMat4Identity, vertices, 1.0f);
    ASSERT_EQ(vertices.size(), 4u);

    SceneCamera camera;
    camera_view_matrix_build(camera, Vec3f{}, 0.0f, 0.0f, renderer_ui_scale(renderer, 0, 0, 640, 480), 52.0f,
                             0.0f);
    SceneDrawList list;
    billboard_vertices_append(vertices, texture, camera.projection, list);
    ASSERT_EQ(list.records.size(), 1u);

    std::string scene =
        "size " + std::to_string(renderer.target_width) + " " + std::to_string(renderer.target_height) +
        "\nproj " + std::to_string(camera.projection[0]) + " " + std::to_string(camera.projection[5]) + "\n";
    scene += burst_sample(red, 0, 0, 0, 255, 0, 255);
    scene += burst_corners(red, 0.8f, 255, 0, 0);
    scene += burst_corners(red, 1.25f, 0, 0, 0);
    scene += burst_corners(blue, 0.8f, 255, 0, 255);
    scene += burst_corners(blue, 1.25f, 255, 0, 0);
    scene += burst_sample(cyan, 0, 0, 0, 0, 255, 255);
    scene += burst_corners(cyan, 1.25f, 0, 0, 0);
    scene += burst_sample(green, 0, 0, 0, 0, 128, 0);
    scene += burst_corners(green, 0.8f, 0, 128, 0);
    scene += burst_corners(green, 1.25f, 0, 0, 0);
    scene += "sample 0 -2 10 0 0 0\n";

    qt_test::TempDir dir;
    const std::string capture = (dir / "burst.png").string();
    const std::string scene_path = (dir / "burst.txt").string();
    std::ofstream(scene_path) << scene;
    ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, list, "")) << SDL_GetError();
    ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, list, capture)) << SDL_GetError();
    std::string out;
    render_test::run_command(std::string(QT_SYSTEM_PYTHON3) + " '" + QT_PARTICLE_BURST_CHECK + "' '" +
                                 capture + "' '" + scene_path + "' 2>&1",
                             out);
    EXPECT_EQ(out, "ok\n") << scene;
}

} // namespace
