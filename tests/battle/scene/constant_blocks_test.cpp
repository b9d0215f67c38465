/*
 * Checks the constant blocks that the scene's draw writers produce by having a Python script
 * recompute them. The fixture fills a scene and a lighting table with distinct values; the test
 * runs each writer, notes where its block landed in the shared arena, and adds a set of boxes
 * tested against the view. It then writes the inputs as text and the arena as raw bytes, and the
 * script's exit status decides the result. Sizes and alignment are checked here, contents in the
 * script.
 */
#include "battle/scene/constant_blocks.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "battle/scene/draw_command_scene.h"
#include "battle/scene/stage_lighting.h"
#include "battle/scene/view_culling.h"
#include "model/scene_matrices.h"
#include "support/test_support.h"

namespace {

// Every writer's block and every input it reads go to files that check_constant_blocks.py
// decodes with struct and recomputes with numpy.
class ConstantBlocksTest : public ::testing::Test {
protected:
    // Gives the inputs uneven values, so that a swapped axis, a transposed matrix or a mixed-up
    // field changes the result instead of cancelling out.
    void SetUp() override
    {
        SceneCamera camera;
        camera_view_matrix_build(camera, {3.0f, 4.0f, -20.0f}, 0.3f, -0.2f, 4.0f / 3.0f, 60.0f, 0.1f);
        scene.ctx.view = camera.view;
        scene.ctx.projection = camera.projection;
        mat4_multiply(scene.ctx.view_projection, camera.view, camera.projection);
        scene.ctx.eye = camera.eye;
        scene.ctx.time = 1.7f;
        scene.ctx.view_rect = {320.0f, 0.0f, 320.0f, 240.0f};
        Mat4 turn, scale, move;
        mat4_rotation_x(turn, 0.4f);
        mat4_scale(scale, 1.5f, 0.5f, 2.0f);
        mat4_translation(move, 5.0f, -1.0f, 8.0f);
        // Scale, turn, then move, multiplied in the same left-to-right order as view times
        // projection. With the move last, the item's origin ends up at (5, -1, 8).
        mat4_multiply(scene.item.world, scale, turn);
        // The result is also the left operand, so mat4_multiply has to work when its output
        // overlaps an input.
        mat4_multiply(scene.item.world, scene.item.world, move);
        scene.item.heading = 0.8f;
        scene.item.warp_sphere = {1.0f, 2.0f, 3.0f, 6.5f};
        // Raw 32-bit words, some of them the bits of floats and some plain patterns. They are
        // exported as integers so that every bit reaches the script.
        scene.item.effect_params = {std::bit_cast<std::uint32_t>(1.5f), 0xDEADBEEFu,
                                    std::bit_cast<std::uint32_t>(0.25f), std::bit_cast<std::uint32_t>(2.5f),
                                    0x12345678u};
        // The point lights are ranked from here: those at x = 12 and x = 8 are both 2 away, which
        // makes the tie.
        scene.item.bounds_centre = {10.0f, 0.0f, 0.0f};
        scene.section.ambient = 0x80FF40;
        scene.section.power = 0.75f;

        table.point_height_scale = 40.0f;
        table.point_light_position[0] = 7.0f;
        table.point_light_colour = 0x102030;
        table.point_light_range = 33.0f;
        table.lamp_default_position[1] = -500.0f;
        LightingRecord& record = table.lighting[0];
        // lamp_count, the range and the size of lamps have to agree, as the range refers to
        // entries of lamps.
        record.lamp_count = 2;
        record.lamp_ranges[0] = {0, 2};
        record.lamps.resize(2);
        for (int i = 0; i < 2; ++i) {
            StageLamp& lamp = record.lamps[std::size_t(i)];
            // Lamp 0 is at (5, 1, 8), two units above the item's origin, and lamp 1 at (7, 1, 9).
            // The differing positions and colours show which lamp ended up where in a block.
            lamp.position[0] = 5.0f + float(i) * 2.0f;
            lamp.position[1] = 1.0f;
            lamp.position[2] = 8.0f + float(i);
            lamp.direction[1] = -1.0f;
            lamp.colour[0] = 0.5f + float(i) * 0.25f;
        }
        FrameLighting& l = scene.lighting;
        l.direction[0] = 0.6f;
        l.direction[1] = -0.8f;
        l.direction[2] = 0.0f;
        l.diffuse[0] = 0.9f;
        l.diffuse[1] = 0.8f;
        l.diffuse[2] = 0.7f;
        l.ambient[0] = 0.3f;
        l.ambient[1] = 0.2f;
        l.ambient[2] = 0.1f;
        // Two far lights, two near the box centre at equal distance (a tie), one in range.
        const float places[6][3] = {{10000, 0, 0}, {12, 0, 0},     {8, 0, 0},
                                    {10, 300, 0},  {10, 0, 20000}, {6, 1, 8}};
        for (int i = 0; i < 6; ++i) {
            for (int k = 0; k < 3; ++k)
                l.point_lights[i].position[k] = places[i][k];
            // Each light gets its own colour, and no channel carries into the next: the sixth is 6
            // * 0x010203 = 0x060C12.
            l.point_lights[i].colour = 0x010203u * std::uint32_t(i + 1);
            l.point_lights[i].range = 10.0f + float(i);
        }
        // The lighting keeps pointers into table, which is a member of the fixture and so stays in
        // place for the whole test. Resizing table.lighting after this would leave record
        // dangling.
        l.record = &record;
        l.table = &table;
        l.row = 0;
    }

    // Writes one line with the name and then n values. Nine significant digits are enough to read
    // a float back exactly, so the script computes from the same inputs as the writers.
    static void put(std::ostringstream& out, std::string_view name, const float* v, int n)
    {
        out << name;
        char text[32];
        for (int i = 0; i < n; ++i) {
            std::snprintf(text, sizeof text, " %.9g", double(v[i]));
            out << text;
        }
        out << "\n";
    }

    // Builds the text the script reads, one named line for each input. The names are shared with
    // the script and have to change together with it. Call this after blocks and cull_lines are
    // filled, as they are written at the end.
    std::string inputs() const
    {
        std::ostringstream out;
        const DrawContext& c = scene.ctx;
        const DrawItem& it = scene.item;
        const FrameLighting& l = scene.lighting;
        put(out, "view", c.view.data(), 16);
        put(out, "projection", c.projection.data(), 16);
        put(out, "view_projection", c.view_projection.data(), 16);
        put(out, "world", it.world.data(), 16);
        put(out, "time", &c.time, 1);
        put(out, "view_rect", c.view_rect.data(), 4);
        put(out, "rect", rect.data(), 4);
        put(out, "strength", &strength, 1);
        put(out, "heading", &it.heading, 1);
        put(out, "warp_sphere", it.warp_sphere.data(), 4);
        out << "effect_params";
        for (std::uint32_t w : it.effect_params)
            out << " " << w;
        out << "\n";
        const float centre[3] = {it.bounds_centre.x, it.bounds_centre.y, it.bounds_centre.z};
        put(out, "bounds_centre", centre, 3);
        out << "colour " << scene.section.ambient << "\n";
        put(out, "shade", &scene.section.power, 1);
        put(out, "direction", l.direction, 3);
        put(out, "diffuse", l.diffuse, 3);
        put(out, "ambient", l.ambient, 3);
        // The same three names repeat for each light, so the order of the lines is what numbers
        // them.
        for (const FrameLighting::PointLight& p : l.point_lights) {
            put(out, "point_position", p.position, 3);
            out << "point_colour " << p.colour << "\n";
            put(out, "point_range", &p.range, 1);
        }
        put(out, "point_height_scale", &table.point_height_scale, 1);
        put(out, "default_point_position", table.point_light_position, 3);
        out << "default_point_colour " << table.point_light_colour << "\n";
        put(out, "default_point_range", &table.point_light_range, 1);
        put(out, "default_lamp_position", table.lamp_default_position, 3);
        // One line for each lamp with nine values: position, direction and colour, three of each.
        for (const StageLamp& lamp : table.lighting[0].lamps) {
            float v[9];
            for (int k = 0; k < 3; ++k) {
                v[k] = lamp.position[k];
                v[3 + k] = lamp.direction[k];
                v[6 + k] = lamp.colour[k];
            }
            put(out, "lamp", v, 9);
        }
        // Offset and size are in bytes and tell the script which part of arena.bin belongs to
        // which writer.
        for (const Block& b : blocks)
            out << "block " << b.name << " " << b.offset << " " << b.size << "\n";
        for (const std::string& line : cull_lines)
            out << line;
        return out.str();
    }

    // Keeps an offset and not a pointer, so an entry stays valid if the arena's storage moves
    // while later blocks are added.
    struct Block {
        std::string name;
        std::uint32_t offset;
        std::uint32_t size;
    };

    qt_test::DrawCommandScene scene;
    StageLighting table;
    // rect and strength go to the optical writer as arguments, unlike the scene's own fields, and
    // are exported so the script can use them too.
    std::array<float, 4> rect = {0.0f, 240.0f, 640.0f, 240.0f};
    float strength = 0.35f;
    std::vector<Block> blocks;
    std::vector<std::string> cull_lines;
};

TEST_F(ConstantBlocksTest, BlocksAgainstNumpy)
{
    using Writer =
        void (*)(const DrawContext&, const DrawItem&, const ModelSection&, SceneDrawList&, SceneDraw&);
    const std::pair<const char*, Writer> writers[] = {
        {"ff_mesh", ff_mesh_block_write}, {"fog", fog_block_write},         {"cockpit", cockpit_block_write},
        {"point", point_block_write},     {"bump", bump_block_write},       {"reflect", reflect_block_write},
        {"seabump", seabump_block_write}, {"skinned", skinned_block_write}, {"shadow", shadow_block_write},
        {"rainbow", rainbow_block_write}, {"effopt", effopt_block_write},
    };
    // Sizes in bytes, in the order of writers: the fifth writer, bump, must give 240. A new writer
    // needs an entry at the same place in both arrays.
    const std::uint32_t sizes[] = {288, 144, 80, 304, 240, 192, 96, 1552, 1312, 160, 336};
    int i = 0;
    for (const auto& [name, writer] : writers) {
        // Each writer gets a fresh draw but the same list, so the blocks collect in one arena and
        // are told apart by offset.
        SceneDraw draw;
        writer(scene.ctx, scene.item, scene.section, scene.list, draw);
        EXPECT_EQ(draw.data_length, sizes[i++]) << name;
        EXPECT_EQ(draw.data_offset % 16, 0u) << name;
        blocks.push_back({name, draw.data_offset, draw.data_length});
    }
    // The optical writer takes a rectangle and a strength in place of a section, so it does not
    // fit the table and is called by itself.
    SceneDraw draw;
    optical_block_write(scene.ctx, scene.item, rect, strength, scene.list, draw);
    EXPECT_EQ(draw.data_length, 1472u);
    blocks.push_back({"optical", draw.data_offset, draw.data_length});

    // Boxes about the view, some in, some out, some behind the eye, for box_in_view.
    std::uint32_t seed = 99;
    // A small generator with a fixed seed, so every run tests the same boxes. The seed wraps at 32
    // bits by unsigned arithmetic, and its upper 24 bits, which a float holds exactly, become a
    // fraction from 0 up to but not including 1.
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    for (int n = 0; n < 400; ++n) {
        // Braces evaluate the calls from left to right; with parentheses the order would be open,
        // and the boxes could differ between compilers.
        const Vec3f centre{next(-30, 30), next(-30, 30), next(-40, 40)};
        Vec3f half{next(0, 4), next(0, 4), next(0, 4)};
        // Every fiftieth box, eight in all, shrinks to a point, which covers a half size of zero.
        if (n % 50 == 0)
            half = {};
        Mat4 world;
        mat4_rotation_y(world, next(-3, 3));
        const bool in = box_in_view(centre, half, world, scene.ctx.view_projection);
        char line[512];
        // A turn about y changes just elements 0, 2, 8 and 10 of the identity, so these four are
        // enough for the script to rebuild the matrix. The line ends with the answer of
        // box_in_view as 1 or 0.
        std::snprintf(line, sizeof line, "cull %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %d\n",
                      double(centre.x), double(centre.y), double(centre.z), double(half.x), double(half.y),
                      double(half.z), double(world[0]), double(world[2]), double(world[8]), double(world[10]),
                      in ? 1 : 0);
        cull_lines.push_back(line);
    }

    qt_test::TempDir dir;
    qt_test::write_file(dir / "inputs.txt", inputs());
    // The length is passed explicitly because the arena is binary and may contain zero bytes,
    // which would cut a plain string short.
    qt_test::write_file(
        dir / "arena.bin",
        std::string_view(reinterpret_cast<const char*>(scene.list.arena.data()), scene.list.arena.size()));
    // The quotes keep paths with spaces as single arguments in the shell.
    const std::string run = std::string("'") + QT_BATTLE_PYTHON3 + "' '" + QT_BATTLE_SCENE_TEST_DIR +
                            "/check_constant_blocks.py' '" + dir.path().string() + "'";
    // Zero means the script ran and accepted every value; a script that could not be started fails
    // here as well. dir stays in scope until it has finished.
    EXPECT_EQ(std::system(run.c_str()), 0);
}

} // namespace
