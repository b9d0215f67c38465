/*
 * Renders hand-built draw lists through the scene programs and has a Python script compare the
 * capture with a text description of the expected picture. Each test fills two records side by
 * side: a SceneDrawList, whose draws point at constant blocks in the list's arena, and scene lines
 * that give boxes and colours. Both must describe the same camera, boxes and fog, or the check
 * fails for the wrong reason. Record order matters too: a scene copy holds what was drawn before
 * it, so the wall goes in first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <SDL3/SDL_error.h>

#include "model/mat4.h"
#include "model/scene_matrices.h"
#include "render/frame_params.h"
#include "render/renderer_meshes.h"
#include "render/renderer_textures.h"
#include "render/renderer_ui_scale.h"
#include "render/scene_draw_list.h"
#include "render/scene_shader_flags.h"
#include "render/texture_sets.h"
#include "render_gpu/support/gpu_fixture.h"
#include "support/test_support.h"

namespace {

using render_test::run_command;
using ScenePrograms = render_test::GpuTest;

using Rgb = std::array<std::uint8_t, 3>;

// A box's place: centre and half extents (world units).
struct ProgramsBox {
    float centre[3];
    // Must not be zero on any axis, since programs_inverse_world divides by it; even the flat wall
    // has 0.05.
    float half[3];
};

// The unit box (-1..1 on each axis) in one colour: four vertices a face with the face's
// outward normal, two triangles a face.
std::int32_t programs_box_mesh(Renderer& renderer, Rgb colour, std::uint8_t alpha = 255)
{
    struct Vertex {
        float position[3];
        float normal[3];
        std::uint8_t colour[4];
        float uv[2];
    };
    // 12 + 12 + 4 + 8 bytes without padding, so the vertices can be handed over as raw bytes.
    static_assert(sizeof(Vertex) == 36);
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            // The other two axes in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            const auto first = std::uint16_t(vertices.size());
            // Bit 0 of the corner number picks the end along u and bit 1 the end along v, so
            // corner 2 is at -1 on u and +1 on v, with texture coordinates 0, 1.
            for (int corner = 0; corner < 4; ++corner) {
                Vertex vertex{};
                vertex.position[axis] = side;
                vertex.position[u] = corner & 1 ? 1.0f : -1.0f;
                vertex.position[v] = corner & 2 ? 1.0f : -1.0f;
                vertex.normal[axis] = side;
                vertex.colour[0] = colour[0];
                vertex.colour[1] = colour[1];
                vertex.colour[2] = colour[2];
                vertex.colour[3] = alpha;
                vertex.uv[0] = corner & 1 ? 1.0f : 0.0f;
                vertex.uv[1] = corner & 2 ? 1.0f : 0.0f;
                vertices.push_back(vertex);
            }
            // Corners 1 and 2 are the shared diagonal. Six faces of six indices make the 36 that
            // programs_draw sets as its count, so the two must change together.
            for (int i : {0, 1, 2, 1, 3, 2})
                indices.push_back(std::uint16_t(first + i));
        }
    }
    std::vector<std::uint8_t> vertex_bytes(vertices.size() * sizeof(Vertex));
    std::memcpy(vertex_bytes.data(), vertices.data(), vertex_bytes.size());
    std::vector<std::uint8_t> index_bytes(indices.size() * 2);
    std::memcpy(index_bytes.data(), indices.data(), index_bytes.size());
    return renderer_create_mesh(renderer, vertex_bytes, index_bytes);
}

// A single texel gives the same colour at every texture coordinate, so the expected colour does
// not depend on how the box's faces are mapped or filtered.
std::int32_t programs_texel(Renderer& renderer, Rgb colour, std::uint8_t alpha = 255)
{
    const std::vector<std::uint8_t> texel = {colour[0], colour[1], colour[2], alpha};
    return renderer_create_texture(renderer, 1, 1, texel);
}

// A constant block written field by field, rows of four floats or raw words.
class ProgramsBlock {
public:
    // The size is in bytes and is the full length of the program's block; the chained calls then
    // append fields in the order the program lays them out. A matrix takes 64 bytes and a row 16.
    explicit ProgramsBlock(std::size_t bytes) : size_(bytes) {}
    ProgramsBlock& matrix(const Mat4& m)
    {
        for (float f : m)
            values_.push_back(f);
        return *this;
    }
    ProgramsBlock& row(float a, float b, float c, float d)
    {
        values_.insert(values_.end(), {a, b, c, d});
        return *this;
    }
    // Fills a run of matrices that should change nothing: 18 of them take 1152 bytes.
    ProgramsBlock& identities(int count)
    {
        Mat4 identity;
        for (int i = 0; i < count; ++i)
            matrix(mat4_identity(identity));
        return *this;
    }
    ProgramsBlock& word(std::uint32_t bits)
    {
        float f;
        std::memcpy(&f, &bits, 4);
        values_.push_back(f);
        return *this;
    }
    // Appends the block, zero-padded to its size, and points the draw at it.
    void place(SceneDrawList& list, SceneDraw& draw) const
    {
        // Works on a copy, so the block itself stays as written. A block that is too long is
        // reported by EXPECT_LE, which lets the test go on, and the resize then cuts it to size.
        std::vector<float> bytes = values_;
        EXPECT_LE(bytes.size() * 4, size_);
        bytes.resize(size_ / 4, 0.0f);
        // The offset belongs to this list's arena, so the draw has to be added to the same list.
        draw.data_offset = frame_arena_append(list, bytes.data(), size_);
        draw.data_length = std::uint32_t(size_);
    }

private:
    std::size_t size_;
    std::vector<float> values_;
};

// Scale comes first, then the move, so the unit box grows about its own centre. For the wall
// (centre z 5, half 0.05) local z -1 becomes -0.05 and then 4.95, its front face.
Mat4 programs_world(const ProgramsBox& box)
{
    Mat4 scale;
    Mat4 move;
    Mat4 out;
    return mat4_multiply(out, mat4_scale(scale, box.half[0], box.half[1], box.half[2]),
                         mat4_translation(move, box.centre[0], box.centre[1], box.centre[2]));
}

Mat4 programs_inverse_world(const ProgramsBox& box)
{
    Mat4 scale;
    Mat4 move;
    Mat4 out;
    return mat4_multiply(out, mat4_translation(move, -box.centre[0], -box.centre[1], -box.centre[2]),
                         mat4_scale(scale, 1.0f / box.half[0], 1.0f / box.half[1], 1.0f / box.half[2]));
}

// The left matrix is applied first, so view then projection gives the view-projection, and world
// goes in front of either.
Mat4 programs_product(const Mat4& first, const Mat4& then)
{
    Mat4 out;
    return mat4_multiply(out, first, then);
}

// Packs four 32-bit words into the 16 bytes of push data: flags, stages, tint and a zero. The
// default tint of -1 has every bit set, which is opaque white.
void programs_push(SceneDraw& draw, std::uint32_t flags, std::uint32_t stages, std::int32_t tint = -1)
{
    const std::uint32_t words[4] = {flags, stages, std::uint32_t(tint), 0};
    std::memcpy(draw.push.data(), words, sizeof words);
}

// Gives the state shared by the box draws; callers override what their program needs. Each texture
// slot starts on texture 0, so a test names just the slots whose picture matters.
SceneDraw programs_draw(std::uint8_t program, std::int32_t mesh)
{
    SceneDraw draw;
    draw.program = program;
    draw.mesh = mesh;
    draw.count = 36;
    draw.depth_test = 1;
    draw.depth_write = 1;
    for (TextureSlotKey& slot : draw.textures)
        slot = TextureSlotKey{0, 1, 1, 0};
    return draw;
}

// The ff_mesh block of a box: world, view, projection; the light (direction, diffuse and
// ambient grey levels); a white primitive colour and shade 0.
void programs_ff_mesh_block(SceneDrawList& list, SceneDraw& draw, const Mat4& world,
                            const SceneCamera& camera, const std::array<float, 3>& direction, float diffuse,
                            float ambient)
{
    // Three matrices and six rows are 192 + 96 = 288 bytes, so the block is exactly full and place
    // adds no padding. The diffuse level is written twice: as the fourth value of the direction
    // row and as the grey of the next row.
    ProgramsBlock(288)
        .matrix(world)
        .matrix(camera.view)
        .matrix(camera.projection)
        .row(direction[0], direction[1], direction[2], diffuse)
        .row(diffuse, diffuse, diffuse, 0)
        .row(ambient, ambient, ambient, 1)
        .row(1, 1, 1, 1)
        .row(1, 1, 1, 1)
        .row(0, 0, 0, 0)
        .place(list, draw);
}

// The camera every scene-program frame looks through: from (0, 0, -10) along +z.
SceneCamera programs_camera(const Renderer& renderer)
{
    // The position, angles and 52 are repeated as text in the scene headers ("camera 0 0 -10 0 0
    // 52"), and the aspect is taken from the same renderer_ui_scale call. Change one side and the
    // projected boxes no longer line up.
    SceneCamera camera;
    return camera_view_matrix_build(camera, Vec3f{0.0f, 0.0f, -10.0f}, 0.0f, 0.0f,
                                    renderer_ui_scale(renderer, 0, 0, 640, 480), 52.0f, 0.0f);
}

// The numpy check of a capture against its scene text: "ok" when every pixel matches.
std::string programs_check(const qt_test::TempDir& dir, const std::string& capture, const std::string& scene)
{
    const std::string scene_path = (dir / "programs.txt").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // script opens it.
    std::ofstream(scene_path) << scene;
    std::string out;
    // The script's error output is folded into the result, so a failed start or a traceback shows
    // up in the test message instead of looking like an empty answer.
    run_command(std::string(QT_SYSTEM_PYTHON3) + " '" + QT_SCENE_PROGRAMS_CHECK + "' '" + capture + "' '" +
                    scene_path + "' 2>&1",
                out);
    return out;
}

// The lighting the flat boxes are drawn under: no directional light (diffuse 0, a zero
// direction), a white ambient, point lights out of reach.
constexpr float kProgramsAmbient = 1.0f;

// Every scene program once (volumes 10 and 11 with the closing darkening of program 12) over
// a wall, each box a flat colour the lighting leaves as it is: its front face's pixels must be
// where and what the numpy projection says.
TEST_F(ScenePrograms, EverySceneProgramDrawsItsFlatBoxWhereNumpyPutsIt)
{
    ASSERT_TRUE(start()) << error;
    const int w = renderer.target_width;
    const int h = renderer.target_height;
    const float aspect = renderer_ui_scale(renderer, 0, 0, 640, 480);
    const SceneCamera camera = programs_camera(renderer);
    const Mat4 view_projection = programs_product(camera.view, camera.projection);
    const std::int32_t black = programs_texel(renderer, {0, 0, 0});
    ASSERT_GE(black, 0) << SDL_GetError();

    SceneDrawList list;
    // The header carries the size the frame is really rendered at, so the projection is worked out
    // in the capture's own pixels.
    std::string scene = "size " + std::to_string(w) + " " + std::to_string(h) + "\ncamera 0 0 -10 0 0 52 " +
                        std::to_string(aspect) + "\n";
    // Writes kind, centre, half extents and colour on one line. The first box gives "flat
    // -4.500000 -3.000000 0.000000 0.600000 0.600000 0.600000 230 40 40".
    const auto line = [](const char* kind, const ProgramsBox& box, Rgb colour) {
        std::string out = kind;
        for (float f : box.centre)
            out += " " + std::to_string(f);
        for (float f : box.half)
            out += " " + std::to_string(f);
        for (std::uint8_t c : colour)
            out += " " + std::to_string(int(c));
        return out + "\n";
    };

    // The wall behind everything, program 0 unlit.
    const Rgb wall_colour = {180, 160, 140};
    const ProgramsBox wall{{0, 0, 5}, {40, 40, 0.05f}};
    {
        // This must stay the first record: the copies taken later need the wall in them, and the
        // volume draws are inserted straight after it.
        SceneDraw draw = programs_draw(0, programs_box_mesh(renderer, wall_colour));
        programs_push(draw, kSceneFlagVertexColour, kStageModulate);
        programs_ff_mesh_block(list, draw, programs_world(wall), camera, {0, 0, 0}, 0, kProgramsAmbient);
        list.records.push_back(draw);
        scene += "wall 0 6.5 4.95 180 160 140\n";
    }

    // Slot (column, row) of a 4 x 4 grid at z = 0, each box 0.6 across.
    const auto slot = [](int column, int row) {
        // The half extent is 0.6, so a box spans 1.2 units and leaves gaps of 1.8 between columns
        // and 0.8 between rows. Index 6 is column 2, row 1, centred on (1.5, -1, 0).
        return ProgramsBox{{-4.5f + 3.0f * float(column), -3.0f + 2.0f * float(row), 0.0f},
                           {0.6f, 0.6f, 0.6f}};
    };
    // One colour for each slot, so a box drawn in the wrong place shows a neighbour's colour. None
    // may be black, which flat takes as no mesh colour given.
    const Rgb palette[16] = {{230, 40, 40},   {40, 200, 60},  {50, 70, 220},  {220, 200, 40},
                             {200, 60, 200},  {40, 200, 210}, {250, 140, 30}, {120, 60, 20},
                             {90, 160, 250},  {160, 250, 90}, {250, 90, 160}, {20, 90, 90},
                             {240, 240, 240}, {100, 100, 30}, {30, 30, 100},  {150, 40, 90}};
    // Shared by flat, the effect box and the two volumes: 13 flat boxes take 0 to 12, the effect
    // 13 and the volumes 14 and 15, which fills the grid. Another box would run past the palette
    // and off the grid.
    int next = 0;
    // The next slot's box in the next palette colour, its mesh in mesh_colour (the palette's
    // when that is black).
    const auto flat = [&](std::uint8_t program, auto&& fill, Rgb mesh_colour = {}) {
        const int index = next++;
        const Rgb colour = palette[index];
        const ProgramsBox box = slot(index % 4, index / 4);
        SceneDraw draw =
            programs_draw(program, programs_box_mesh(renderer, mesh_colour == Rgb{} ? colour : mesh_colour));
        // The record below is a copy of the draw, so the callback has to finish its push words,
        // textures and block before that.
        fill(draw, box, colour);
        list.records.push_back(draw);
        scene += line("flat", box, colour);
    };

    // 0: lit by the white ambient alone, alpha-tested, with its (zero) highlight.
    flat(0, [&](SceneDraw& draw, const ProgramsBox& box, Rgb) {
        // White ambient times vertex colour times a white texture leaves the palette colour as it
        // is, so this box should show 230, 40, 40 with the extra flags on.
        programs_push(draw,
                      kSceneFlagVertexColour | kSceneFlagLit | kSceneFlagAlphaTest | kSceneFlagHighlight,
                      kStageModulate | kStageAlphaFirst);
        ProgramsBlock(288)
            .matrix(programs_world(box))
            .matrix(camera.view)
            .matrix(camera.projection)
            .row(0, 0, 0, 0)
            .row(0, 0, 0, 0)
            .row(kProgramsAmbient, kProgramsAmbient, kProgramsAmbient, 1)
            .row(1, 1, 1, 1)
            .row(1, 1, 1, 1)
            .row(0.5f, 0, 0, 0)
            .place(list, draw);
    });
    // 1: under a linear fog that starts far behind the wall.
    flat(1, [&](SceneDraw& draw, const ProgramsBox& box, Rgb) {
        // The fog block holds the combined matrix and the world matrix on its own, then one row:
        // 128 + 16 = 144 bytes. The fog itself comes from the frame parameters set near the end.
        programs_push(draw, kSceneFlagVertexColour | kSceneFlagAlphaTest, kStageModulate);
        const Mat4 world = programs_world(box);
        ProgramsBlock(144)
            .matrix(programs_product(world, view_projection))
            .matrix(world)
            .row(1.0f / 100.0f, 0, 1, 0.5f)
            .place(list, draw);
    });
    // 2-5: the point programs with their lights out of reach; 2 and 3 lit by the ambient.
    for (std::uint8_t program = 2; program <= 5; ++program) {
        // The four programs share one layout. Programs 2 and 3 get the lit flag and so need the
        // white ambient row; 4 and 5 go without it.
        flat(program, [&](SceneDraw& draw, const ProgramsBox& box, Rgb) {
            programs_push(draw, kSceneFlagVertexColour | (program < 4 ? kSceneFlagLit : 0u),
                          kStageModulate | kStageAlphaFirst);
            const Mat4 world = programs_world(box);
            ProgramsBlock block(304);
            block.matrix(programs_product(world, view_projection))
                .matrix(world)
                .row(0, 0.5f, 1, 1)
                .row(0, 0, 0, 0)
                .row(0, 0, 0, 1)
                .row(kProgramsAmbient, kProgramsAmbient, kProgramsAmbient, 1);
            // The three light positions come as one run and their colours as another after the
            // range row, so entry i of each run belongs to the same light. At y -1000 they are
            // about a thousand units from the grid.
            for (int i = 0; i < 3; ++i)
                block.row(0, -1000, 0, 1);
            block.row(0.01f, 0.01f, 0.01f, 1.0f / 100.0f);
            for (int i = 0; i < 3; ++i)
                block.row(1, 1, 1, 0);
            block.place(list, draw);
        });
    }
    // 6: bump with no light to bend, the white texture as its bump map.
    flat(6, [&](SceneDraw& draw, const ProgramsBox& box, Rgb) {
        // The stages word holds one byte for each stage, so the shift puts a second modulate into
        // bits 8 to 15. Multiplying by white there keeps the palette colour.
        programs_push(draw, kSceneFlagVertexColour, kStageModulate | (kStageModulate << 8));
        const Mat4 world = programs_world(box);
        ProgramsBlock(240)
            .matrix(programs_product(world, view_projection))
            .matrix(programs_inverse_world(box))
            .matrix(world)
            .row(0.001f, 0.5f, 0, 1)
            .row(0, 0, 0, 0.25f)
            .row(0, 0, -10, 0)
            .place(list, draw);
    });
    // 7: reflect, mirroring a black texture.
    flat(7, [&](SceneDraw& draw, const ProgramsBox& box, Rgb) {
        programs_push(draw, kSceneFlagVertexColour, kStageModulate);
        // Black in slot 1 means the reflection has no light to add, whatever direction it is
        // looked up in.
        draw.textures[1] = TextureSlotKey{black, 1, 1, 0};
        const Mat4 world = programs_world(box);
        ProgramsBlock(192)
            .matrix(programs_product(world, view_projection))
            .matrix(programs_product(world, camera.view))
            .row(0, 0, 0, 0)
            .row(0, 0, 0, 1)
            .row(kProgramsAmbient, kProgramsAmbient, kProgramsAmbient, 1)
            .row(1.0f, 0, 5.0f, 0.5f)
            .place(list, draw);
    });
    // 8: seabump, rippling a white texture.
    flat(8, [&](SceneDraw& draw, const ProgramsBox& box, Rgb) {
        programs_push(draw, kSceneFlagVertexColour, kStageModulate);
        // One matrix and one row are 80 bytes; place fills the last 16 with zeros.
        ProgramsBlock(96)
            .matrix(programs_product(programs_world(box), view_projection))
            .row(0.05f, 0, 0, 0.05f)
            .place(list, draw);
    });
    // 9: skinned, its rim reflecting black, no point light or lamp, under the far fog.
    flat(9, [&](SceneDraw& draw, const ProgramsBox& box, Rgb) {
        programs_push(draw, kSceneFlagFog | kSceneFlagVertexColour, 0);
        draw.stencil = 1;
        draw.textures[1] = TextureSlotKey{black, 1, 1, 0};
        const Mat4 world = programs_world(box);
        // The world transform is folded into the second matrix, and the 18 identities after it
        // leave the vertices where they are, so the box projects like the unskinned ones. 22
        // matrices and 9 rows make 1408 + 144 = 1552 bytes.
        ProgramsBlock(1552)
            .matrix(camera.projection)
            .matrix(programs_product(world, camera.view))
            .identities(18)
            .matrix(camera.view)
            .matrix(camera.view) // stands in for the heading frame: only the rim reads it
            .row(0, 0, 0, 0)
            .row(0, 0, 0.5f, 1)
            .row(0, 0, 0, 1)
            .row(kProgramsAmbient, kProgramsAmbient, kProgramsAmbient, 1)
            .row(0, -1000, 0, 1)
            .row(0, -1000, 0, 1)
            .row(0, 0, 0, 1)
            .row(0, 0, 0, 0)
            .row(0, 0, 0, 0)
            .place(list, draw);
    });
    // 14: a warp fighter far from its sphere: its own texture's colour, the copy made first.
    flat(
        14,
        [&](SceneDraw& draw, const ProgramsBox& box, Rgb colour) {
            // The vertex colour flag is off and the mesh is white, so the palette colour can reach
            // the screen through texture slot 0 alone.
            programs_push(draw, kSceneFlagFog, 0);
            draw.stencil = 1;
            // Asks for a fresh scene copy before this draw, and slot 1 then reads it through
            // kTextureSceneGrab. The two settings belong together.
            draw.grab_before = 1;
            draw.textures[0] = TextureSlotKey{programs_texel(renderer, colour), 1, 1, 0};
            draw.textures[1] = TextureSlotKey{kTextureSceneGrab, 0, 0, 1};
            // The row (0, -1000, 0, 5) holds the sphere's centre and radius. The box is about a
            // thousand units away, far outside 5, so none of the copy should show.
            ProgramsBlock(1472)
                .matrix(camera.projection)
                .matrix(camera.view)
                .matrix(programs_world(box))
                .identities(18)
                .row(0.5f, 0.25f, 0, 1)
                .row(320, -240, 240, 0)
                .row(0, 0, 0, 1)
                .row(0, 0, 0, 1)
                .row(0, -1000, 0, 5)
                .row(9, 1, 0.25f, 0)
                .row(0, 0, 0, 0)
                .row(kProgramsAmbient, kProgramsAmbient, kProgramsAmbient, 1)
                .place(list, draw);
        },
        Rgb{255, 255, 255});
    // 15: rainbow over a white strip, fully opaque.
    flat(15, [&](SceneDraw& draw, const ProgramsBox& box, Rgb) {
        // The strip is the default white texture, so the rainbow has no colour of its own to add
        // to the palette's.
        programs_push(draw, kSceneFlagVertexColour, 0);
        ProgramsBlock(160)
            .matrix(programs_product(programs_world(box), view_projection))
            .row(0, 0, 0, 0)
            .row(0, 0, 0, 1)
            .row(kProgramsAmbient, kProgramsAmbient, kProgramsAmbient, 1)
            .row(1.0f, 0, 0.3f, 0.5f)
            .row(0.2f - 0.6666f, 0.2f, 0.2f + 0.6666f, 2.0f)
            .row(1.0f, 0, 0, 0)
            .place(list, draw);
    });
    // 17: a cockpit quad of the sharp pass, no depth test.
    flat(17, [&](SceneDraw& draw, const ProgramsBox& box, Rgb) {
        programs_push(draw, kSceneFlagVertexColour, kStageModulate);
        // With the depth test off the quad is not hidden by what is there, and with depth writes
        // off it leaves no depth behind for later draws.
        draw.depth_test = 0;
        draw.depth_write = 0;
        draw.after_focus = 1;
        ProgramsBlock(80)
            .matrix(programs_product(programs_world(box), view_projection))
            .row(0, 1, 0, 0)
            .place(list, draw);
    });
    // 16: effopt far from its effect's centre: the wall behind it, tinted half by its colour.
    {
        // Done by hand rather than through flat, because the expected colour is a mix with the
        // wall and not the palette entry itself.
        const int index = next++;
        const ProgramsBox box = slot(index % 4, index / 4);
        const Rgb colour = palette[index];
        SceneDraw draw = programs_draw(16, programs_box_mesh(renderer, {255, 255, 255}));
        programs_push(draw, kSceneFlagFog, 0);
        draw.depth_write = 0;
        draw.stencil = 1;
        draw.grab_before = 1;
        draw.textures[1] = TextureSlotKey{kTextureSceneGrab, 0, 0, 1};
        const Mat4 world = programs_world(box);
        // The tint goes in as fractions of 1, so 100 becomes about 0.392. The centre at y -1000
        // keeps the box out of the effect's bending, and the last row's 1 is the fade that turns
        // the tint on.
        ProgramsBlock(336)
            .matrix(programs_product(world, view_projection))
            .matrix(programs_inverse_world(box))
            .matrix(world)
            .row(0.5f, 0.2f, 0, 1)
            .row(320, -240, 240, 0)
            .row(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1)
            .row(0, 0, 0, 0)
            .row(0, -1000, 0, 0)
            .row(4, 1, 0.25f, 0)
            .row(0, 0, 0, 0)
            .row(0, 0, -10, 0)
            .row(0, 0, 0, 1.0f)
            .place(list, draw);
        list.records.push_back(draw);
        // Half the wall's light passes as it is and half is multiplied by the tint. With the wall
        // 180, 160, 140 and tint 100, 100, 30 the red is 180 * (0.5 + 0.5 * 100 / 255) = 125.3,
        // and the result is 125, 111, 78.
        Rgb seen;
        for (int c = 0; c < 3; ++c)
            seen[std::size_t(c)] = std::uint8_t(
                std::lround(wall_colour[std::size_t(c)] * (0.5 + 0.5 * colour[std::size_t(c)] / 255.0)));
        scene += line("flat", box, seen);
    }

    // The two volumes where the grid has no box, straddling the wall (z 4 to 6) and as large
    // there as a grid slot looks: program 10 counting depth fails (two draws), program 11
    // depth passes; then the closing darkening where the stencil counted.
    const auto volume = [&](int index) {
        // Seen from z -10 the grid is 10 units away and the wall's centre 15, so scaling by 1.5
        // keeps the box's apparent place and size. Slot 14 at (1.5, 3) moves to (2.25, 4.5) with a
        // half width of 0.9.
        ProgramsBox box = slot(index % 4, index / 4);
        for (int a = 0; a < 2; ++a) {
            box.centre[a] *= 1.5f;
            box.half[a] *= 1.5f;
        }
        box.centre[2] = 5.0f;
        box.half[2] = 1.0f;
        return box;
    };
    const std::int32_t volume_mesh = programs_box_mesh(renderer, {255, 255, 255});
    const auto volume_draw = [&](std::uint8_t program, std::uint8_t depth_test, std::uint8_t stencil) {
        SceneDraw draw = programs_draw(program, volume_mesh);
        draw.blend = 3;
        draw.depth_test = depth_test;
        // The volumes just mark the stencil; writing depth would change what the later boxes are
        // tested against.
        draw.depth_write = 0;
        draw.stencil = stencil;
        return draw;
    };
    // The overlay colour 0x80000000 is black with alpha 128, so it keeps 1 - 128 / 255 = 0.498 of
    // the wall: 180, 160, 140 become 90, 80, 70.
    const Rgb shaded = {std::uint8_t(std::lround(wall_colour[0] * (1.0 - 128.0 / 255.0))),
                        std::uint8_t(std::lround(wall_colour[1] * (1.0 - 128.0 / 255.0))),
                        std::uint8_t(std::lround(wall_colour[2] * (1.0 - 128.0 / 255.0)))};
    const ProgramsBox counted = volume(next++);
    // The first draw tests depth with stencil mode 2, the second skips the test with mode 3, and
    // the count needs both in that order. Pass 0 goes in at index 1 and pass 1 at index 2, between
    // the wall and the first box. Inserting moves records but not arena data, so the block offsets
    // stay good.
    for (std::uint8_t pass = 0; pass < 2; ++pass) {
        SceneDraw draw = volume_draw(10, pass == 0 ? 1 : 0, pass == 0 ? 2 : 3);
        ProgramsBlock(1312)
            .matrix(view_projection)
            .matrix(programs_world(counted))
            .identities(18)
            .row(0.5f, 50.0f, 0, 1.0f)
            .row(0, 0, 0, 0)
            .place(list, draw);
        // Volume 10 goes before the two copies, as the scene draws it.
        list.records.insert(list.records.begin() + 1 + pass, draw);
    }
    scene += line("shade", counted, shaded);
    const ProgramsBox passed = volume(next++);
    {
        // A single depth-tested draw is enough here, and it can go at the end because its slot has
        // no box over the wall.
        SceneDraw draw = volume_draw(11, 1, 2);
        ProgramsBlock(288)
            .matrix(programs_world(passed))
            .matrix(camera.view)
            .matrix(camera.projection)
            .row(0, 0, 0, 0)
            .row(0, 0, 0, 0)
            .row(1, 1, 1, 1)
            .row(1, 1, 1, 1)
            .row(1, 1, 1, 1)
            .place(list, draw);
        list.records.push_back(draw);
    }
    scene += line("shade", passed, shaded);
    // Goes last, so both volumes have been counted by the time it darkens. It has no mesh or
    // block: its colour comes from overlay_colour in the frame parameters.
    SceneDraw closing;
    closing.program = 12;
    closing.blend = 1;
    closing.stencil = 4;
    list.records.push_back(closing);

    FrameParams params;
    // The fog starts at 1000 and ends at 2000 while the wall is about 15 units away, so programs
    // with fog switched on still give their plain colours.
    params.frame_vectors[0] = 0.1f; // fog colour, then linear fog far behind the wall
    params.frame_vectors[1] = 0.2f;
    params.frame_vectors[2] = 0.3f;
    params.frame_vectors[3] = 1.0f;
    params.frame_vectors[4] = 1000.0f;
    params.frame_vectors[5] = 2000.0f;
    params.frame_vectors[7] = kFogModeLinear;
    params.overlay_colour = 0x80000000u;

    qt_test::TempDir dir;
    const std::string capture = (dir / "programs.png").string();
    // The same list is drawn in two frames and the second one is captured, so the picture also
    // shows that a list can be drawn again.
    ASSERT_TRUE(renderer_draw_frame(renderer, params, list, "")) << SDL_GetError();
    ASSERT_TRUE(renderer_draw_frame(renderer, params, list, capture)) << SDL_GetError();
    // The scene text is printed on failure, so the expected boxes can be read next to the script's
    // complaint.
    EXPECT_EQ(programs_check(dir, capture, scene), "ok\n") << scene;
}

// One row of the table: the inputs given to the shader and, through the scene text, to the numpy
// model. It holds no expected colour, since the model derives that from the same inputs. The
// vertex and texel values are red, green, blue, alpha.
struct ProgramsCase {
    const char* name;
    std::uint8_t program; // 0 or 1
    std::uint32_t flags;
    std::uint32_t stages;
    std::int32_t tint;
    std::array<std::uint8_t, 4> vertex;
    std::array<std::uint8_t, 4> texel;
    std::array<float, 3> direction;
    float diffuse;
    float ambient;
};

// The shader flag bits and stage bytes on programs 0 and 1, each case a box over the wall:
// its face's colour is what a numpy model of the flags and stages makes of its inputs.
TEST_F(ScenePrograms, FlagsAndStageBytesDoWhatTheSharedHeaderSays)
{
    ASSERT_TRUE(start()) << error;
    constexpr std::uint32_t kColourOn = kSceneFlagVertexColour;
    // With an alpha test a dropped fragment leaves the wall visible, so the expected colour of
    // such a case is 180, 160, 140.
    constexpr std::uint32_t kTested = kSceneFlagVertexColour | kSceneFlagAlphaTest;
    // Cutout is set on top of the plain test and is stricter: texel alpha 60 passes the plain
    // test, but with cutout 100 is dropped and 200 kept.
    constexpr std::uint32_t kCut = kSceneFlagVertexColour | kSceneFlagAlphaTest | kSceneFlagCutout;
    // The alpha bit lets the texel's alpha into the result. The "stage alpha bits clear" case uses
    // texel alpha 0 without the bit, to show that it is then left out of the test.
    constexpr std::uint32_t kModAlpha = kStageModulate | kStageAlphaFirst;
    // Inputs are chosen so that each operation gives its own result. Adding 100, 50, 20 and 60,
    // 60, 200 gives 160, 110, 220, with no channel reaching 255. The front faces look along -z, so
    // light direction (0, 0, 1) meets them head on: 200 * (0.25 + 0.5) = 150. Direction (1, 0, 0)
    // only grazes them and leaves the ambient, 200 * 0.25 = 50.
    const ProgramsCase cases[] = {
        {"modulate", 0, kColourOn, kStageModulate, -1, {255, 255, 255, 255}, {200, 100, 50, 255}, {}, 0, 1},
        {"add", 0, kColourOn, kStageAdd, -1, {100, 50, 20, 255}, {60, 60, 200, 255}, {}, 0, 1},
        {"tint stage",
         0,
         kColourOn,
         kStageTint | kStageAlphaFirst | kStageAlphaLater,
         std::int32_t(0xff8040c0u),
         {200, 200, 200, 255},
         {255, 255, 255, 255},
         {},
         0,
         1},
        {"mesh colour off", 0, 0, kStageModulate, -1, {10, 200, 10, 255}, {90, 30, 200, 255}, {}, 0, 1},
        {"alpha test drops clear",
         0,
         kTested,
         kModAlpha,
         -1,
         {250, 20, 20, 255},
         {255, 255, 255, 0},
         {},
         0,
         1},
        {"alpha test keeps faint",
         0,
         kTested,
         kModAlpha,
         -1,
         {20, 250, 20, 255},
         {255, 255, 255, 60},
         {},
         0,
         1},
        {"cutout drops half", 0, kCut, kModAlpha, -1, {20, 20, 250, 255}, {255, 255, 255, 100}, {}, 0, 1},
        {"cutout keeps most", 0, kCut, kModAlpha, -1, {250, 250, 20, 255}, {255, 255, 255, 200}, {}, 0, 1},
        {"stage alpha bits clear",
         0,
         kTested,
         kStageModulate,
         -1,
         {20, 250, 250, 255},
         {128, 128, 128, 0},
         {},
         0,
         1},
        {"lit facing the light",
         0,
         kColourOn | kSceneFlagLit,
         kStageModulate,
         -1,
         {200, 200, 200, 255},
         {255, 255, 255, 255},
         {0, 0, 1},
         0.5f,
         0.25f},
        {"lit edge on",
         0,
         kColourOn | kSceneFlagLit,
         kStageModulate,
         -1,
         {200, 200, 200, 255},
         {255, 255, 255, 255},
         {1, 0, 0},
         0.5f,
         0.25f},
        {"fog program",
         1,
         kColourOn,
         kStageModulate,
         -1,
         {250, 120, 20, 255},
         {255, 255, 255, 255},
         {},
         0,
         1},
    };
    const SceneCamera camera = programs_camera(renderer);
    const Mat4 view_projection = programs_product(camera.view, camera.projection);
    SceneDrawList list;
    const Rgb wall_colour = {180, 160, 140};
    const ProgramsBox wall{{0, 0, 5}, {40, 40, 0.05f}};
    {
        SceneDraw draw = programs_draw(0, programs_box_mesh(renderer, wall_colour));
        programs_push(draw, kSceneFlagVertexColour, kStageModulate);
        programs_ff_mesh_block(list, draw, programs_world(wall), camera, {0, 0, 0}, 0, 1);
        list.records.push_back(draw);
    }
    // The fog line repeats the values of the fog array below: colour, start 5, end 15, then the
    // last two entries. Both have to be edited together.
    std::string scene = "size " + std::to_string(renderer.target_width) + " " +
                        std::to_string(renderer.target_height) + "\ncamera 0 0 -10 0 0 52 " +
                        std::to_string(renderer_ui_scale(renderer, 0, 0, 640, 480)) +
                        "\nfog 0.1 0.2 0.3 5 15 0 3\n";
    int index = 0;
    for (const ProgramsCase& c : cases) {
        // Four boxes to a row: the twelve cases fill rows at y -2, 0 and 2, and index 11 is at
        // (4.5, 2).
        const ProgramsBox box{{-4.5f + 3.0f * float(index % 4), -2.0f + 2.0f * float(index / 4), 0.0f},
                              {0.6f, 0.6f, 0.6f}};
        ++index;
        SceneDraw draw = programs_draw(
            c.program, programs_box_mesh(renderer, {c.vertex[0], c.vertex[1], c.vertex[2]}, c.vertex[3]));
        programs_push(draw, c.flags, c.stages, c.tint);
        draw.textures[0] = TextureSlotKey{
            programs_texel(renderer, {c.texel[0], c.texel[1], c.texel[2]}, c.texel[3]), 1, 1, 1};
        const Mat4 world = programs_world(box);
        // The two programs read different block layouts, 288 bytes with the light or 144 with the
        // combined matrix, so the block has to follow the program number.
        if (c.program == 0) {
            programs_ff_mesh_block(list, draw, world, camera, c.direction, c.diffuse, c.ambient);
        } else {
            // A point height scale of 0 makes the reciprocal infinite: no thinning with height.
            ProgramsBlock(144)
                .matrix(programs_product(world, view_projection))
                .matrix(world)
                .row(std::numeric_limits<float>::infinity(), 0, 1, 0.5f)
                .place(list, draw);
        }
        list.records.push_back(draw);
        // Field order is the contract with the script: program, centre, one half extent (the boxes
        // are cubes), flags, stages, tint, vertex, texel, direction, diffuse, ambient and the
        // wall's colour. Flags and tint go out in decimal, so the tint 0xff8040c0 is written as
        // -8372032.
        std::string line = "case " + std::to_string(int(c.program));
        for (float f : box.centre)
            line += " " + std::to_string(f);
        line += " " + std::to_string(box.half[0]) + " " + std::to_string(c.flags) + " " +
                std::to_string(c.stages) + " " + std::to_string(c.tint);
        for (std::uint8_t v : c.vertex)
            line += " " + std::to_string(int(v));
        for (std::uint8_t v : c.texel)
            line += " " + std::to_string(int(v));
        for (float f : c.direction)
            line += " " + std::to_string(f);
        // The wall's colour closes the line because a dropped fragment shows it.
        line += " " + std::to_string(c.diffuse) + " " + std::to_string(c.ambient) + " 180 160 140";
        scene += line + "\n";
    }
    FrameParams params;
    // The box fronts are 9.4 units from the camera in depth, between 5 and 15, so the fog
    // program's case is partly fogged. The program 0 draws leave kSceneFlagFog off and keep their
    // colours.
    const float fog[8] = {0.1f, 0.2f, 0.3f, 1.0f, 5.0f, 15.0f, 0.0f, kFogModeLinear};
    std::memcpy(params.frame_vectors, fog, sizeof fog);
    qt_test::TempDir dir;
    const std::string capture = (dir / "cases.png").string();
    ASSERT_TRUE(renderer_draw_frame(renderer, params, list, "")) << SDL_GetError();
    ASSERT_TRUE(renderer_draw_frame(renderer, params, list, capture)) << SDL_GetError();
    EXPECT_EQ(programs_check(dir, capture, scene), "ok\n") << scene;
}

// Inside its warp sphere a warp fighter shows the scene copy behind it (unbent at strength 0);
// a refracting effect at its centre with fade 0 shows the copy untinted; both see the wall
// as it was before them and the box drawn between them.
TEST_F(ScenePrograms, WarpAndEffectProgramsShowTheSceneCopyBehindThem)
{
    ASSERT_TRUE(start()) << error;
    const SceneCamera camera = programs_camera(renderer);
    const Mat4 view_projection = programs_product(camera.view, camera.projection);
    const std::int32_t black = programs_texel(renderer, {0, 0, 0});
    SceneDrawList list;
    const ProgramsBox wall{{0, 0, 5}, {40, 40, 0.05f}};
    {
        SceneDraw draw = programs_draw(0, programs_box_mesh(renderer, {180, 160, 140}));
        programs_push(draw, kSceneFlagVertexColour, kStageModulate);
        programs_ff_mesh_block(list, draw, programs_world(wall), camera, {0, 0, 0}, 0, 1);
        list.records.push_back(draw);
    }
    // A green panel behind the warp box only, so the copy it shows is not the wall's.
    const ProgramsBox panel{{2.1f, 2.1f, 3}, {1.2f, 1.2f, 0.05f}};
    {
        // Seen past the warp box's front face, the edges at 0.9 and 2.1 reach about 1.24 and 2.89
        // at the panel's depth (9.4 against 12.95 units away). The panel spans 0.9 to 3.3, so it
        // fills the view behind the whole face.
        SceneDraw draw = programs_draw(0, programs_box_mesh(renderer, {30, 200, 60}));
        programs_push(draw, kSceneFlagVertexColour, kStageModulate);
        programs_ff_mesh_block(list, draw, programs_world(panel), camera, {0, 0, 0}, 0, 1);
        list.records.push_back(draw);
    }
    const ProgramsBox warped{{1.5f, 1.5f, 0}, {0.6f, 0.6f, 0.6f}};
    {
        // Mesh and texture are both red, a colour that is not expected anywhere, so a box showing
        // itself instead of the copy is caught.
        SceneDraw draw = programs_draw(14, programs_box_mesh(renderer, {250, 20, 20}));
        programs_push(draw, kSceneFlagFog, 0);
        draw.stencil = 1;
        // The wall and the panel come earlier in the list, so the copy taken here already holds
        // them.
        draw.grab_before = 1;
        draw.textures[0] = TextureSlotKey{programs_texel(renderer, {250, 20, 20}), 1, 1, 0};
        draw.textures[1] = TextureSlotKey{kTextureSceneGrab, 0, 0, 1};
        draw.textures[3] = TextureSlotKey{black, 1, 1, 0};
        // The sphere sits on the box's own centre with radius 3, and the box's corners are about
        // 1.04 from it, so the whole box is inside. The 0 in the first row is the strength, where
        // the test of all programs has 0.25.
        ProgramsBlock(1472)
            .matrix(camera.projection)
            .matrix(camera.view)
            .matrix(programs_world(warped))
            .identities(18)
            .row(0.5f, 0.0f, 0, 1)
            .row(320, -240, 240, 0)
            .row(1, 1, 1, 1)
            .row(0, 0, -1, 1)
            .row(warped.centre[0], warped.centre[1], warped.centre[2], 3.0f)
            .row(7.0f, 1, 0.25f, 0)
            .row(0, 0, 0, 0)
            .row(0, 0, 0, 1)
            .place(list, draw);
        list.records.push_back(draw);
    }
    const ProgramsBox effect{{-1.5f, 0, 0}, {0.6f, 0.6f, 0.6f}};
    {
        SceneDraw draw = programs_draw(16, programs_box_mesh(renderer, {255, 255, 255}));
        programs_push(draw, kSceneFlagFog, 0);
        draw.depth_write = 0;
        draw.stencil = 1;
        // A second copy, taken after the warp box is drawn. The effect stands to the left of that
        // box and of the panel, so it has just the wall behind it.
        draw.grab_before = 1;
        draw.textures[1] = TextureSlotKey{kTextureSceneGrab, 0, 0, 1};
        const Mat4 world = programs_world(effect);
        // The effect's centre row is zero, the middle of the box, and the last row's fade is 0
        // instead of 1. The tint 0.2, 0.2, 0.9 must therefore leave no trace in the result.
        ProgramsBlock(336)
            .matrix(programs_product(world, view_projection))
            .matrix(programs_inverse_world(effect))
            .matrix(world)
            .row(0.5f, 0.2f, 0, 1)
            .row(320, -240, 240, 0)
            .row(0.2f, 0.2f, 0.9f, 1)
            .row(0, 0, 0, 0)
            .row(0, 0, 0, 0)
            .row(4, 1, 0.25f, 0)
            .row(0, 0, 0, 0)
            .row(0, 0, -10, 0)
            .row(0, 0, 0, 0.0f)
            .place(list, draw);
        list.records.push_back(draw);
    }
    std::string scene = "size " + std::to_string(renderer.target_width) + " " +
                        std::to_string(renderer.target_height) + "\ncamera 0 0 -10 0 0 52 " +
                        std::to_string(renderer_ui_scale(renderer, 0, 0, 640, 480)) + "\n";
    // The colour is passed as text because it is that of the surface behind the box, not one the
    // box was made with.
    const auto flat = [&](const ProgramsBox& box, const char* colour) {
        scene += "flat";
        for (float f : box.centre)
            scene += " " + std::to_string(f);
        for (float f : box.half)
            scene += " " + std::to_string(f);
        scene += std::string(" ") + colour + "\n";
    };
    flat(warped, "30 200 60");
    flat(effect, "180 160 140");
    qt_test::TempDir dir;
    const std::string capture = (dir / "copies.png").string();
    // Default frame parameters are enough, as the scene header has no fog line and no overlay is
    // being tested.
    ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, list, "")) << SDL_GetError();
    ASSERT_TRUE(renderer_draw_frame(renderer, FrameParams{}, list, capture)) << SDL_GetError();
    EXPECT_EQ(programs_check(dir, capture, scene), "ok\n") << scene;
}

} // namespace
