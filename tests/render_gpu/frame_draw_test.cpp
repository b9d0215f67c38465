/*
 * Draws whole frames on a started renderer and checks what comes out. Most tests build a draw list
 * by hand, draw it with a capture path and compare the saved picture with one made by ImageMagick
 * or a Python script; others read the renderer's mapped buffers or its state flags. A mesh record
 * points into the arena of the list it was built for, so record and list belong together. The
 * failure tests inject Vulkan results or replace a startup hook, both of which outlast a single
 * call, and put them back before the frames that must succeed. The last tests come in from above,
 * through the Ui and the battle's frame draw.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_video.h>

#include "base/sprite_quad.h"
#include "battle/run/battle_run.h"
#include "battle/run/battle_run_draw.h"
#include "battle/scene/fight_view.h"
#include "render/builtin_resources.h"
#include "render/depth_probe.h"
#include "render/frame_params.h"
#include "render/renderer_core.h"
#include "render/renderer_meshes.h"
#include "render/renderer_settings.h"
#include "render/renderer_sprites.h"
#include "render/renderer_textures.h"
#include "render/renderer_ui_scale.h"
#include "render/scene_draw_list.h"
#include "render/scene_shader_flags.h"
#include "render/startup_seams.h"
#include "render/vk_fail.h"
#include "render_gpu/support/gpu_fixture.h"
#include "support/test_support.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"
#include "world/world.h"

namespace {

using render_test::run_command;
using FrameDraw = render_test::GpuTest;

// Makes tool output comparable as plain text: lower case, without the newlines and spaces at its
// end. The cast matters because std::tolower is undefined for a negative char, and an empty text
// stays empty.
std::string frame_trimmed(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// A quad over the clip rectangle at depth z, one colour, uv 0..1 from left to right and top
// to bottom; indices for two triangles.
std::int32_t frame_quad_mesh(Renderer& renderer, float x0, float y0, float x1, float y1, float z,
                             std::array<std::uint8_t, 4> colour)
{
    // The vertex bytes are copied raw into the mesh, so this layout has to stay as it is: 12 + 12
    // + 4 + 8 = 36 bytes with no padding, which the assertion below holds to.
    struct Vertex {
        float position[3];
        float normal[3];
        std::uint8_t colour[4];
        float uv[2];
    };
    static_assert(sizeof(Vertex) == 36);
    // The corners run top left, top right, bottom left, bottom right. The top is y1, since clip
    // space points up here while v grows downwards.
    const Vertex corners[4] = {
        {{x0, y1, z}, {0, 0, 1}, {colour[0], colour[1], colour[2], colour[3]}, {0, 0}},
        {{x1, y1, z}, {0, 0, 1}, {colour[0], colour[1], colour[2], colour[3]}, {1, 0}},
        {{x0, y0, z}, {0, 0, 1}, {colour[0], colour[1], colour[2], colour[3]}, {0, 1}},
        {{x1, y0, z}, {0, 0, 1}, {colour[0], colour[1], colour[2], colour[3]}, {1, 1}},
    };
    std::vector<std::uint8_t> bytes(sizeof corners);
    std::memcpy(bytes.data(), corners, sizeof corners);
    // Both triangles share the diagonal from corner 1 to corner 2 and turn the same way, so
    // culling would treat them alike.
    const std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
    std::vector<std::uint8_t> index_bytes(sizeof indices);
    std::memcpy(index_bytes.data(), indices, sizeof indices);
    return renderer_create_mesh(renderer, bytes, index_bytes);
}

// A mesh draw of program 0, unlit, with the identity as its world, view and projection: the
// vertex colour times texture 0, alpha included.
SceneDraw frame_mesh_draw(SceneDrawList& list, std::int32_t mesh, TextureSlotKey texture = {})
{
    // Three 4 x 4 matrices start at floats 0, 16 and 32. Steps of five from there hit the
    // diagonal, 0, 5, 10 and 15, which makes each an identity.
    float block[72] = {};
    for (int m = 0; m < 3; ++m) {
        for (int i = 0; i < 4; ++i)
            block[m * 16 + i * 5] = 1.0f;
    }
    for (int i = 60; i < 68; ++i)
        block[i] = 1.0f; // the constant white and the primitive's colour
    SceneDraw record;
    record.program = 0;
    record.mesh = mesh;
    record.count = 6;
    record.textures[0] = texture;
    // These four words fill the first 16 bytes of the push data; what lies behind them keeps the
    // record's defaults.
    const std::uint32_t words[4] = {kSceneFlagVertexColour, kStageModulate | kStageAlphaFirst, 0xffffffffu,
                                    0};
    std::memcpy(record.push.data(), words, sizeof words);
    record.data_length = sizeof block;
    // The record keeps an offset into this list's arena, not the data. It has to be pushed to the
    // same list, which is left to the caller so that it can change the record first.
    record.data_offset = frame_arena_append(list, block, sizeof block);
    return record;
}

// How many pixels of the capture differ from the expected picture by more than fuzz percent.
long frame_differing(const std::string& capture, const std::string& expected, int fuzz)
{
    // A fuzz of 0 counts any difference at all. The tool prints the count on its error stream and
    // fails when pictures differ, so the text is read and the exit result ignored; without a
    // number in it std::stol throws.
    std::string out;
    run_command("compare -metric AE -fuzz " + std::to_string(fuzz) + "% '" + capture + "' '" + expected +
                    "' null: 2>&1",
                out);
    return std::stol(frame_trimmed(out));
}

// Makes a one-colour picture to compare with and returns its path. It uses EXPECT because the
// ASSERT macros return without a value and so do not compile in a function that returns one.
std::string frame_flat(const qt_test::TempDir& dir, const std::string& name, int w, int h, int r, int g,
                       int b)
{
    const std::string path = (dir / name).string();
    std::string out;
    EXPECT_TRUE(run_command("convert -size " + std::to_string(w) + "x" + std::to_string(h) + " 'xc:rgb(" +
                                std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) +
                                ")' PNG24:'" + path + "'",
                            out));
    return path;
}

// The frame writes the overlay colour into the built-in vertices, so a frame has to be drawn
// before the mapped buffer is read.
TEST_F(FrameDraw, BuiltinVertexBytesMatchTheQuadTables)
{
    ASSERT_TRUE(start()) << error;
    FrameParams params;
    // Packed as alpha, red, green, blue from the top byte down: alpha 0x80 and full red. The
    // vertex holds it as bytes in another order, red at 16 and alpha at 19.
    params.overlay_colour = 0x80ff0000;
    ASSERT_TRUE(renderer_draw_frame(renderer, params, SceneDrawList{}, "")) << SDL_GetError();
    const auto* bytes = static_cast<const std::uint8_t*>(renderer.core->builtin_vertices.mapped);
    ASSERT_NE(bytes, nullptr);
    // The colour quad's colour bytes in memory order R, G, B, A.
    EXPECT_EQ(bytes[kQuadColour + 16], 0xff);
    EXPECT_EQ(bytes[kQuadColour + 17], 0x00);
    EXPECT_EQ(bytes[kQuadColour + 19], 0x80);
    qt_test::TempDir dir;
    const std::string path = (dir / "quads.bin").string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the script opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), kBuiltinVertexBytes);
    std::string out;
    // The script is given the same colour as the frame. Change one and the other must follow.
    EXPECT_TRUE(run_command(std::string(QT_SYSTEM_PYTHON3) + " '" + QT_BUILTIN_CHECK + "' quads '" + path +
                                "' 0x80ff0000 2>&1",
                            out))
        << out;
    EXPECT_EQ(frame_trimmed(out), "ok");
}

TEST_F(FrameDraw, WaveTexelsAndRampFollowTheFrame)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    qt_test::TempDir dir;
    // Zero has known bytes to check directly; the positive and the negative phase are left to the
    // script.
    for (float phase : {0.0f, 1.3f, -7.25f}) {
        SCOPED_TRACE(phase);
        FrameParams params;
        params.wave_phase = phase;
        // The three ramps of 256 bytes lie one after the other. This inverts the second, green,
        // and leaves red and blue at their defaults, which the checks below expect to be the
        // identity.
        for (int k = 0; k < 256; ++k)
            params.colour_ramps[std::size_t(256 + k)] = std::uint8_t(255 - k);
        ASSERT_TRUE(renderer_draw_frame(renderer, params, SceneDrawList{}, "")) << SDL_GetError();
        // What the frame copied into the two images: the staging buffer behind them.
        const auto* staging = static_cast<const std::uint8_t*>(core.builtin_staging.mapped);
        ASSERT_NE(staging, nullptr);
        const std::vector<std::uint8_t> wave(staging, staging + kWaveBytes);
        // The first bytes of rows 0, 2 and 6: a row is 64 texels of two bytes, so row 2 starts at
        // byte 256 and row 6 at 768.
        if (phase == 0.0f) {
            EXPECT_EQ(wave[0], 25);
            EXPECT_EQ(wave[2 * 64 * 2], 48);
            EXPECT_EQ(wave[6 * 64 * 2], 0);
        }
        const std::string path = (dir / "wave.bin").string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), 8192);
        std::string out;
        EXPECT_TRUE(run_command(std::string(QT_SYSTEM_PYTHON3) + " '" + QT_BUILTIN_CHECK + "' wave '" + path +
                                    "' " + std::to_string(phase) + " 2>&1",
                                out))
            << out;
        // In the staging buffer the three ramps are interleaved into RGBA texels with alpha 255.
        // Entry 77 must read 77, 178, 77, 255, which also shows that the channels are not swapped.
        const std::uint8_t* ramp = staging + kRampOffset;
        for (int k : {0, 77, 255}) {
            EXPECT_EQ(ramp[std::size_t(k * 4)], k);
            EXPECT_EQ(ramp[std::size_t(k * 4 + 1)], 255 - k);
            EXPECT_EQ(ramp[std::size_t(k * 4 + 2)], k);
            EXPECT_EQ(ramp[std::size_t(k * 4 + 3)], 255);
        }
    }
}

TEST_F(FrameDraw, AnEmptyListShowsTheClearColour)
{
    ASSERT_TRUE(start()) << error;
    EXPECT_FLOAT_EQ(renderer_ui_scale(renderer, 0, 0, 640, 480),
                    float(renderer.target_width) / float(renderer.target_height));
    FrameParams params;
    params.clear_colour[0] = 0.2f;
    params.clear_colour[1] = 0.4f;
    params.clear_colour[2] = 0.8f;
    qt_test::TempDir dir;
    const std::string path = (dir / "empty.png").string();
    // The capture of stdout ends before the first ASSERT after it, so a failed frame does not
    // leave the output redirected.
    testing::internal::CaptureStdout();
    const bool drawn = renderer_draw_frame(renderer, params, SceneDrawList{}, path);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(drawn) << SDL_GetError();
    EXPECT_EQ(printed, "captured " + path + "\n");
    // 0.2, 0.4 and 0.8 of 255 are exactly 51, 102 and 204, so no rounding is involved and the
    // comparison can ask for zero difference.
    const std::string flat =
        frame_flat(dir, "flat.png", renderer.target_width, renderer.target_height, 51, 102, 204);
    EXPECT_EQ(frame_differing(path, flat, 0), 0);
}

// Red in the left view, green in the right, each a quad over its whole view.
TEST_F(FrameDraw, ColouredMeshesInTwoViews)
{
    ASSERT_TRUE(start()) << error;
    const std::int32_t red = frame_quad_mesh(renderer, -1, -1, 1, 1, 0.5f, {255, 0, 0, 255});
    const std::int32_t green = frame_quad_mesh(renderer, -1, -1, 1, 1, 0.5f, {0, 255, 0, 255});
    ASSERT_GE(green, 0);
    SceneDrawList list;
    // Red becomes record 0 and green record 1; the views below refer to them by these positions.
    list.records.push_back(frame_mesh_draw(list, red));
    list.records.push_back(frame_mesh_draw(list, green));
    FrameParams params;
    params.view_count = 2;
    // A view is a rectangle in 640 x 480 units, then its first record and its record count. Both
    // meshes span the whole clip range, so each colour is confined to its half by the view alone.
    params.views[0] = FrameView{{0, 0, 320, 480}, 0, 1};
    params.views[1] = FrameView{{320, 0, 320, 480}, 1, 1};
    qt_test::TempDir dir;
    const std::string path = (dir / "views.png").string();
    ASSERT_TRUE(renderer_draw_frame(renderer, params, list, path)) << SDL_GetError();
    const int w = renderer.target_width;
    const int h = renderer.target_height;
    const std::string left = frame_flat(dir, "left.png", w / 2, h, 255, 0, 0);
    // Taking the rest instead of a second half keeps the joined picture at the full width when
    // that is odd.
    const std::string right = frame_flat(dir, "right.png", w - w / 2, h, 0, 255, 0);
    const std::string expected = (dir / "expected.png").string();
    std::string out;
    ASSERT_TRUE(run_command("convert '" + left + "' '" + right + "' +append PNG24:'" + expected + "'", out));
    // The screen copy's half-pixel shift may blend the one column where the views meet.
    EXPECT_LE(frame_differing(path, expected, 2), h);
}

TEST_F(FrameDraw, PostAndGammaOnAKnownRamp)
{
    ASSERT_TRUE(start()) << error;
    RenderSettings settings = renderer.settings;
    // Works on a copy of the settings and hands it over through renderer_apply_settings, so the
    // other settings stay as the fixture started them.
    settings.brightness = 50; // each channel squared
    renderer_apply_settings(renderer, settings);
    FrameParams params;
    params.clear_colour[0] = 0.5f;
    params.clear_colour[1] = 0.25f;
    params.clear_colour[2] = 1.0f;
    // Fills all three ramps at once; the remainder restarts the inversion at each ramp's first
    // entry.
    for (int k = 0; k < 768; ++k)
        params.colour_ramps[std::size_t(k)] = std::uint8_t(255 - k % 256);
    SceneDrawList list;
    list.records.push_back(SceneDraw{}); // draws nothing, but the frame takes the screen passes
    qt_test::TempDir dir;
    const std::string path = (dir / "ramp.png").string();
    ASSERT_TRUE(renderer_draw_frame(renderer, params, list, "")) << SDL_GetError();
    ASSERT_TRUE(renderer_draw_frame(renderer, params, list, path)) << SDL_GetError();
    // 8-bit 128, 64, 255 squared are 64, 16, 255; the inverted ramp gives 191, 239, 0.
    const auto channel = [](int byte) { return 255 - int(std::lround(std::pow(byte / 255.0, 2.0) * 255.0)); };
    // The order of the two steps shows in the result. Gamma first and the ramp second turns 128
    // into 64 and then 191; the other way round it would become 127 and then 63.
    const std::string flat = frame_flat(dir, "flat.png", renderer.target_width, renderer.target_height,
                                        channel(128), channel(64), channel(255));
    EXPECT_EQ(frame_differing(path, flat, 1), 0); // within 1% (2 steps) a channel
}

// One 4 x 4 block to be decoded twice, by the device and by the script. The code tells the
// renderer the format and fourcc tells the script, so the two have to name the same one.
struct FrameBlockCase {
    const char* name;
    std::uint8_t code;
    const char* fourcc;
    std::vector<std::uint8_t> block;
};

// A BC7 block of mode 6: red to blue by 4-bit indices that run 0, 5, 10, 15 along each row.
std::vector<std::uint8_t> frame_bc7_block()
{
    std::vector<std::uint8_t> block(16, 0);
    int bit = 0;
    // Appends a value to the block with its lowest bit first, starting at bit 0 of byte 0. The
    // running position lives outside, so the order of the calls below is the layout of the block.
    const auto put = [&](std::uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i, ++bit) {
            if ((value >> i) & 1u)
                block[std::size_t(bit / 8)] |= std::uint8_t(1u << (bit % 8));
        }
    };
    // BC7 writes its mode as that many zero bits and then a one: 64 in seven bits is six zeros and
    // a one.
    put(1u << 6, 7);                   // mode 6
    for (std::uint32_t v : {127u, 0u}) // red 0 and 1
        put(v, 7);
    for (std::uint32_t v : {0u, 0u}) // green
        put(v, 7);
    for (std::uint32_t v : {0u, 127u}) // blue
        put(v, 7);
    for (std::uint32_t v : {127u, 127u}) // alpha
        put(v, 7);
    // One extra low bit for each endpoint, shared by its four channels. It turns 127 into 2 * 127
    // + 1 = 255, but also 0 into 1, so the dark channels are not quite black.
    put(1, 1);
    put(1, 1);
    const std::uint32_t indices[4] = {0, 5, 10, 15};
    // The first texel's index has an implied top bit of zero and is stored in 3 bits, so its index
    // must stay below 8. The sum then fills the block: 7 + 56 + 2 + 3 + 15 * 4 = 128 bits.
    for (int texel = 0; texel < 16; ++texel)
        put(indices[texel % 4], texel == 0 ? 3 : 4);
    return block;
}

TEST_F(FrameDraw, CompressedBlocksDrawnWithNearestSampling)
{
    ASSERT_TRUE(start()) << error;
    // In the BC1 block the first endpoint, 0xf800, is larger than the second, 0x001f. That selects
    // four opaque colours; with the endpoints swapped, index 3 would no longer be a mix of the
    // two.
    const FrameBlockCase cases[] = {
        // Red and blue, indices 0, 1, 2, 3 shifted each row.
        {"BC1", 0, "DXT1", {0x00, 0xf8, 0x1f, 0x00, 0xe4, 0x1b, 0x4e, 0xb1}},
        // Alpha from 255 to 0, then white and green.
        {"BC3",
         1,
         "DXT5",
         {0xff, 0x00, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0xff, 0xff, 0xe0, 0x07, 0x1b, 0xe4, 0xb1, 0x4e}},
        {"BC7", 2, "BC7", frame_bc7_block()},
    };
    qt_test::TempDir dir;
    for (const FrameBlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t texture = renderer_create_texture_levels(renderer, c.code, 4, 4, 1, c.block);
        ASSERT_GE(texture, 0) << SDL_GetError();
        // A white quad over the whole target, so the vertex colour leaves the texels unchanged.
        const std::int32_t mesh = frame_quad_mesh(renderer, -1, -1, 1, 1, 0.5f, {255, 255, 255, 255});
        SceneDrawList list;
        list.records.push_back(frame_mesh_draw(list, mesh, TextureSlotKey{texture, 0, 0, 1}));
        const std::string path = (dir / (std::string(c.name) + ".png")).string();
        ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, list, path)) << SDL_GetError();
        // The script reads the very bytes that were uploaded and scales its result to the target
        // size, so the two pictures can be compared pixel by pixel.
        const std::string block_file = (dir / (std::string(c.name) + ".bin")).string();
        std::ofstream(block_file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.block.data()), std::streamsize(c.block.size()));
        const std::string expected = (dir / (std::string(c.name) + "_pil.png")).string();
        std::string out;
        ASSERT_TRUE(run_command(std::string(QT_SYSTEM_PYTHON3) + " '" + QT_DDS_DECODE + "' " + c.fourcc +
                                    " '" + block_file + "' '" + expected + "' " +
                                    std::to_string(renderer.target_width) + " " +
                                    std::to_string(renderer.target_height) + " 2>&1",
                                out))
            << out;
        // Within 3% a channel, but for two pixel lines at each of the three inner texel edges
        // across and down, which the screen copy's half-pixel shift blends.
        const long edges = 3 * 2 * (renderer.target_width + renderer.target_height);
        EXPECT_LE(frame_differing(path, expected, 3), edges);
    }
}

TEST_F(FrameDraw, DepthProbeReadsAQuadAtAKnownDepth)
{
    ASSERT_TRUE(start()) << error;
    const std::int32_t mesh = frame_quad_mesh(renderer, -1, -1, 1, 1, 0.5f, {255, 255, 255, 255});
    SceneDrawList list;
    SceneDraw record = frame_mesh_draw(list, mesh);
    // Without the depth write the quad would leave no depth to read. Its z of 0.5 passes through
    // identity matrices, so 0.5 is also the depth expected.
    record.depth_test = 1;
    record.depth_write = 1;
    list.records.push_back(record);
    // A call does two things: it returns the latest answer and places a request for a coming
    // frame. A negative x places none.
    EXPECT_EQ(renderer_probe_depth(renderer, -1, 0), 0.0f); // asks for nothing
    ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, list, ""));
    EXPECT_EQ(renderer_probe_depth(renderer, 320, 240), 0.0f); // nothing read yet
    ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, list, ""));
    EXPECT_EQ(renderer_probe_depth(renderer, 900, 240), 0.0f); // answered one frame late
    ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, list, ""));
    // This answers the request for (320, 240), placed two frames earlier. The call in between
    // still got 0.
    EXPECT_NEAR(renderer_probe_depth(renderer, -1, 0), 0.5f, 1e-6f);
    ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, list, "")); // the edge column, clamped
    // The answer for x = 900. That lies past the 640 units of the width, so the last column is
    // read, which the quad covers as well.
    EXPECT_NEAR(renderer_probe_depth(renderer, -1, 0), 0.5f, 1e-6f);
}

TEST_F(FrameDraw, OverlayQuadBlendsItsColourAndIsSkippedWithoutAPipeline)
{
    ASSERT_TRUE(start()) << error;
    SceneDrawList list;
    SceneDraw overlay;
    // This record names no mesh or texture; its colour comes from the frame's overlay_colour.
    overlay.program = 12;
    overlay.blend = 1;
    list.records.push_back(overlay);
    FrameParams params;
    // Alpha 0x80 over black leaves 255 * 128 / 255 = 128 of the red, the value of the flat picture
    // below.
    params.overlay_colour = 0x80ff0000;
    qt_test::TempDir dir;
    const std::string path = (dir / "overlay.png").string();
    ASSERT_TRUE(renderer_draw_frame(renderer, params, list, path)) << SDL_GetError();
    const std::string flat =
        frame_flat(dir, "half.png", renderer.target_width, renderer.target_height, 128, 0, 0);
    EXPECT_EQ(frame_differing(path, flat, 1), 0);

    // Another blend mode has no pipeline yet; when it cannot be made the quad is left out.
    list.records[0].blend = 2;
    // The first frame made the pipeline for blend 1, so the changed mode is what brings a new
    // creation, and with it the injected failure, into this frame. The frame itself must still
    // succeed.
    vk_fail_inject("pipeline", VK_ERROR_OUT_OF_DEVICE_MEMORY);
    ASSERT_TRUE(renderer_draw_frame(renderer, params, list, path)) << SDL_GetError();
    // Ends the injection, so that later pipeline creations succeed again.
    vk_fail_inject(nullptr, VK_SUCCESS);
    const std::string black =
        frame_flat(dir, "black.png", renderer.target_width, renderer.target_height, 0, 0, 0);
    EXPECT_EQ(frame_differing(path, black, 1), 0);
}

// Stands in for a window without area, such as a minimised one, by overwriting the extent that the
// surface reports.
void frame_no_surface(VkSurfaceCapabilitiesKHR& caps)
{
    caps.currentExtent = {0, 0};
}

TEST_F(FrameDraw, AWindowWithoutAreaSkipsTheFrame)
{
    ASSERT_TRUE(start()) << error;
    startup_seams().surface = frame_no_surface;
    // Asks for a swapchain rebuild, which is where the surface's extent matters.
    renderer.core->rebuild_needed = 1;
    SDL_ClearError();
    // Skipping counts as success and sets no error, and it has to hold for several frames in a
    // row, not just the first.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(renderer_draw_frame(renderer, FrameParams{}, SceneDrawList{}, ""));
        EXPECT_STREQ(SDL_GetError(), "");
    }
    // The hook is shared state and would reach into later tests. Nothing sets rebuild_needed again
    // here, so the next frame has to recover from what the skipped frames left behind.
    startup_seams().surface = nullptr;
    ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, SceneDrawList{}, "")) << SDL_GetError();
    EXPECT_EQ(renderer.core->rebuild_needed, 0);
    EXPECT_EQ(renderer.core->surface_empty, 0);
}

// A lost device fails the frame at the present. A request the presentation engine took and
// then refused (a lost surface) goes on: a surface that stays lost fails the next acquire.
// A present that could not even be queued (out of memory) leaves its image acquired and its
// semaphore signalled, so it fails the frame too: going on would signal that semaphore again.
TEST_F(FrameDraw, PresentFailuresFailTheFrameOnlyWhenNothingCanGoOn)
{
    ASSERT_TRUE(start()) << error;
    struct Case {
        VkResult result;
        bool drawn;
        const char* error;
    };
    // The number in the message is the VkResult itself, for example -4 for a lost device.
    const Case cases[] = {
        {VK_ERROR_DEVICE_LOST, false, "Vulkan present failed (-4)"},
        {VK_ERROR_OUT_OF_HOST_MEMORY, false, "Vulkan present failed (-1)"},
        {VK_ERROR_OUT_OF_DEVICE_MEMORY, false, "Vulkan present failed (-2)"},
        {VK_ERROR_SURFACE_LOST_KHR, true, ""},
    };
    for (const Case& c : cases) {
        SDL_ClearError();
        // The results are injected and the device is in fact still there, so one renderer can run
        // through all the cases, the lost device included.
        vk_fail_inject("present", c.result);
        // Cleared by hand, so that the check after the frame shows whether this frame set it.
        renderer.core->rebuild_needed = 0;
        EXPECT_EQ(renderer_draw_frame(renderer, FrameParams{}, SceneDrawList{}, ""), c.drawn) << c.result;
        EXPECT_STREQ(SDL_GetError(), c.error) << c.result;
        EXPECT_EQ(renderer.core->rebuild_needed, 0) << c.result;
    }
    // Out of date and suboptimal only ask for a rebuild.
    for (VkResult stale : {VK_ERROR_OUT_OF_DATE_KHR, VK_SUBOPTIMAL_KHR}) {
        // Both are reported as a drawn frame with a rebuild still to do. The flag is cleared again
        // for the second result, so the rebuild itself is left to the frame after the loop.
        vk_fail_inject("present", stale);
        renderer.core->rebuild_needed = 0;
        EXPECT_TRUE(renderer_draw_frame(renderer, FrameParams{}, SceneDrawList{}, "")) << SDL_GetError();
        EXPECT_EQ(renderer.core->rebuild_needed, 1);
    }
    vk_fail_inject(nullptr, VK_SUCCESS);
    EXPECT_TRUE(renderer_draw_frame(renderer, FrameParams{}, SceneDrawList{}, "")) << SDL_GetError();
}

// The window grows while the targets keep their size (the render scale shrinks with it), so
// the swapchain no longer matches the window. The test driver's window system does not say
// so itself; the acquire is told to report it. The frame draws nothing, returns true and marks
// the rebuild, and the next frame rebuilds at the new size.
TEST_F(FrameDraw, AResizeIntoOutOfDate)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, SceneDrawList{}, "")) << SDL_GetError();
    // Kept to show that the frame with the failed acquire did not rebuild by itself.
    const std::uint32_t width = core.swapchain_width;
    ASSERT_TRUE(SDL_SetWindowSize(window, 400, 300));
    ASSERT_TRUE(SDL_SyncWindow(window));
    // 80 percent of 400 x 300 is 320 x 240, which is how the targets keep their size while the
    // window grows.
    core.settings.render_scale = 80;
    vk_fail_inject("acquire", VK_ERROR_OUT_OF_DATE_KHR);
    ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, SceneDrawList{}, "")) << SDL_GetError();
    vk_fail_inject(nullptr, VK_SUCCESS);
    EXPECT_EQ(core.rebuild_needed, 1);
    EXPECT_EQ(core.swapchain_width, width);
    // The real acquire did signal its semaphore: an empty submission takes the signal.
    const VkPipelineStageFlags stage = VK_PIPELINE_STAGE_TRANSFER_BIT;
    // No command buffers, just the wait. Without it the semaphore would stay signalled, and the
    // next acquire would be given a semaphore in a state that Vulkan does not allow.
    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.waitSemaphoreCount = 1;
    submit.pWaitSemaphores = &core.image_available;
    submit.pWaitDstStageMask = &stage;
    ASSERT_EQ(vkQueueSubmit(core.queue, 1, &submit, VK_NULL_HANDLE), VK_SUCCESS);
    // Waits until the semaphore has really been consumed; it may not be reused while the wait on
    // it is pending.
    ASSERT_EQ(vkQueueWaitIdle(core.queue), VK_SUCCESS);
    ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, SceneDrawList{}, "")) << SDL_GetError();
    // The two sizes are now apart: the swapchain follows the window, the targets follow the window
    // times the render scale.
    EXPECT_EQ(core.swapchain_width, 400u);
    EXPECT_EQ(renderer.target_width, 320);
}

// Every pass and record kind, under changing settings and views, for 300 frames: the layer
// stays silent (the fixture fails on any message).
TEST_F(FrameDraw, ThreeHundredFramesStayClean)
{
    ASSERT_TRUE(start()) << error;
    // Red covers the left half and the half-transparent blue the right, at different depths, so
    // records with and without depth and blending meet in one frame.
    const std::int32_t red = frame_quad_mesh(renderer, -1, -1, 0, 1, 0.25f, {255, 0, 0, 255});
    const std::int32_t blue = frame_quad_mesh(renderer, 0, -1, 1, 1, 0.75f, {0, 0, 255, 128});
    ASSERT_GE(blue, 0);
    SceneDrawList list;
    SceneDraw first = frame_mesh_draw(list, red);
    first.depth_test = 1;
    first.depth_write = 1;
    list.records.push_back(first);
    SceneDraw grabbing = frame_mesh_draw(list, blue, TextureSlotKey{-3, 0, 0, 0});
    grabbing.grab_before = 1;
    grabbing.blend = 1;
    list.records.push_back(grabbing);
    SceneDraw overlay;
    overlay.program = 12;
    overlay.blend = 1;
    list.records.push_back(overlay);
    SceneDraw quads;
    quads.program = 13;
    quads.count = 4;
    quads.blend = 2;
    list.records.push_back(quads);
    list.instances.assign(48 * 8, 0);
    SceneDraw sharp = frame_mesh_draw(list, red, TextureSlotKey{-13, 1, 1, 0});
    sharp.after_focus = 1;
    list.records.push_back(sharp);
    SceneDraw late = frame_mesh_draw(list, blue, TextureSlotKey{-14, 0, 0, 1});
    late.after_post = 1;
    late.after_focus = 1;
    list.records.push_back(late);
    // No mesh was created under this handle, and the frames have to succeed with the record in the
    // list.
    SceneDraw missing = frame_mesh_draw(list, 999);
    list.records.push_back(missing);

    for (int frame = 0; frame < 300; ++frame) {
        SCOPED_TRACE(frame);
        // Ten phases of 30 frames. The settings change with different periods, 2, 3, 4 and 5
        // phases, so that they meet in many combinations.
        const int phase = frame / 30;
        RenderSettings settings = renderer.settings;
        settings.fxaa = std::uint8_t(phase % 2);
        settings.brightness = phase % 3 == 0 ? 100 : 140;
        settings.fit_43 = std::uint8_t(phase % 4 == 3);
        settings.soft_focus = std::uint8_t(phase != 7);
        // In effect the settings are applied when a phase brings a change, not on all 300 frames.
        if (!(settings == renderer.settings))
            renderer_apply_settings(renderer, settings);
        FrameParams params;
        params.soft_focus = std::uint8_t(phase % 3 != 1);
        params.focus_style = std::uint8_t(phase % 2);
        params.focus_amount = 0.5f;
        params.focus_pair[0] = 2.0f;
        params.wave_phase = float(frame) * 0.1f;
        params.overlay_colour = 0x40ffffffu;
        params.safe_area_scissor = std::uint8_t(phase % 2);
        // Runs from 0 to 4 views. View v takes records 2v and 2v + 1; the list holds seven, so the
        // fourth view's range, 6 and 7, reaches one past its end.
        params.view_count = phase % 5;
        for (int v = 0; v < 4; ++v)
            params.views[v] = FrameView{{float(v) * 160, 0, 160, 480}, std::uint32_t(v * 2), 2};
        renderer.frame_offset[0] = phase % 3 - 1;
        // Keeps a depth request going in each frame, so the read-back also runs across the resize
        // and the changes of settings.
        renderer_probe_depth(renderer, 100, 100);
        // Frame 150 is also the first of phase 5, so the new window size and changed settings
        // arrive together.
        if (frame == 150) {
            ASSERT_TRUE(SDL_SetWindowSize(window, 360, 200));
            ASSERT_TRUE(SDL_SyncWindow(window));
        }
        ASSERT_TRUE(renderer_draw_frame(renderer, params, list, "")) << SDL_GetError();
    }
}

// The capture's pixel at (x, y) as "r,g,b".
std::string frame_pixel(const std::string& path, int x, int y)
{
    // Channels come as fractions from 0 to 1. They are scaled to 255 and cut to whole numbers, so
    // a full channel reads 255 and an empty one 0.
    std::string out;
    run_command("convert '" + path + "' -format '%[fx:int(255*p{" + std::to_string(x) + "," +
                    std::to_string(y) + "}.r)],%[fx:int(255*p{" + std::to_string(x) + "," +
                    std::to_string(y) + "}.g)],%[fx:int(255*p{" + std::to_string(x) + "," +
                    std::to_string(y) + "}.b)]' info:",
                out);
    return frame_trimmed(out);
}

// The colour is packed with alpha in the top byte, so 0xffff0000 is opaque red. The layer travels
// in the quad's blend field.
SpriteQuad frame_solid_sprite(float x, float y, float w, float h, std::uint32_t colour, std::int32_t layer)
{
    SpriteQuad quad;
    quad.x = x;
    quad.y = y;
    quad.w = w;
    quad.h = h;
    quad.color = colour;
    quad.blend = layer;
    return quad;
}

// A red whole-window sprite under a green square at the picture's centre (the top group,
// layer 4096): on 4:3 and on a wider window the square stays at the window's centre and the
// red reaches every corner.
TEST_F(FrameDraw, SolidSpritesOnFourByThreeAndWideTargets)
{
    ASSERT_TRUE(start()) << error;
    SpriteQuad back = frame_solid_sprite(0, 0, 640, 480, 0xffff0000u, 100);
    // Lets the 640 x 480 sprite reach past the 4:3 middle. At 426 x 240 that middle is 320 wide,
    // and without the flag the 53 columns on either side would stay uncovered.
    back.flags = kSpriteFullWindow;
    const SpriteQuad square = frame_solid_sprite(304, 224, 32, 32, 0xff00ff00u, 4096);
    const SpriteQuad sprites[2] = {back, square};
    // Handed over once and drawn at both widths, so the second pass relies on the sprites staying
    // set from frame to frame.
    renderer_set_sprites(renderer, sprites, {});
    qt_test::TempDir dir;
    for (const int width : {320, 426}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(SDL_SetWindowSize(window, width, 240));
        ASSERT_TRUE(SDL_SyncWindow(window));
        const std::string path = (dir / ("sprites" + std::to_string(width) + ".png")).string();
        ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, SceneDrawList{}, path)) << SDL_GetError();
        const int w = renderer.target_width;
        const int h = renderer.target_height;
        EXPECT_EQ(w, width);
        EXPECT_EQ(frame_pixel(path, w / 2, h / 2), "0,255,0");
        // At a height of 240 one unit is half a pixel, so the 32-unit square reaches 8 pixels from
        // the centre. Offsets of 6 and 4 are inside it, 12 is outside.
        EXPECT_EQ(frame_pixel(path, w / 2 - 6, h / 2 + 4), "0,255,0");
        for (const auto& corner : {std::array<int, 2>{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(frame_pixel(path, corner[0], corner[1]), "255,0,0") << corner[0] << "," << corner[1];
        EXPECT_EQ(frame_pixel(path, w / 2 - 12, h / 2 - 12), "255,0,0"); // 24 pixels off the centre
    }
}

// The menus' screen adjust moves what they hand over: 40 units right is 20 pixels at 320 x 240.
TEST_F(FrameDraw, TheScreenAdjustMovesThePicture)
{
    ASSERT_TRUE(start()) << error;
    Ui ui;
    ui.renderer = &renderer;
    qt_test::TempDir dir;
    std::string paths[2];
    for (int adjust = 0; adjust < 2; ++adjust) {
        // Set again for each pass, so that both start from the same single sprite and differ in
        // the adjustment alone.
        ui.draw_list = {frame_solid_sprite(100, 100, 100, 100, 0xff0000ffu, 100)};
        ui.screen_offset_x = adjust * 40;
        ui_draw_frame(ui);
        // The offset is passed on in the 640 x 480 units of the menus; the scaling to pixels comes
        // later.
        EXPECT_EQ(renderer.frame_offset[0], adjust * 40);
        paths[adjust] = (dir / ("adjust" + std::to_string(adjust) + ".png")).string();
        ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, SceneDrawList{}, paths[adjust]))
            << SDL_GetError();
    }
    // The square spans base x 100..200: pixels 50..100, then 70..120.
    EXPECT_EQ(frame_pixel(paths[0], 55, 75), "0,0,255");
    // Column 55 lies in the first span only, 75 in both and 110 in the second only. A picture that
    // stayed put or merely grew would fail one of these checks.
    EXPECT_EQ(frame_pixel(paths[1], 55, 75), "0,0,0");
    EXPECT_EQ(frame_pixel(paths[1], 75, 75), "0,0,255");
    EXPECT_EQ(frame_pixel(paths[0], 110, 75), "0,0,0");
    EXPECT_EQ(frame_pixel(paths[1], 110, 75), "0,0,255");
}

TEST_F(FrameDraw, ABattleFrameReachesTheRenderer)
{
    ASSERT_TRUE(start()) << error;
    auto world = std::make_unique<World>();
    FightView view;
    BattleRun run;
    qt_test::TempDir dir;
    const std::string path = (dir / "battle.png").string();
    testing::internal::CaptureStdout();
    // No battle is started on this run; it has just its renderer and view. The frame must still be
    // drawn and its capture written.
    run.services.renderer = &renderer;
    run.services.fight_view = &view;
    const bool drawn = battle_frame_draw(run, *world, path, 0.0f);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(drawn) << SDL_GetError();
    EXPECT_EQ(printed, "captured " + path + "\n");
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
