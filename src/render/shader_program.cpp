/*
 * Holds the fixed table that turns a program id into its shader files, vertex layout and
 * specialisation constants.
 */
#include "render/shader_program.h"

namespace {

// The id is the row's position, counted left to right and then down, so inserting or moving a row
// renumbers those after it. Rows 2 to 5 are one shader pair with the four combinations of the two
// constants, and rows 12 and 21 differ only in constant0. Rows 10 and 11 have no fragment stage.
constexpr ShaderProgram kPrograms[kShaderProgramCount] = {
    {"ff_mesh.vert", "ff_mesh.frag", 0, 0, 0},     {"fog.vert", "ff_mesh.frag", 0, 0, 0},
    {"point.vert", "point.frag", 0, 0, 0},         {"point.vert", "point.frag", 0, 0, 1},
    {"point.vert", "point.frag", 0, 1, 0},         {"point.vert", "point.frag", 0, 1, 1},
    {"bump.vert", "bump.frag", 0, 0, 0},           {"reflect.vert", "reflect.frag", 0, 0, 0},
    {"seabump.vert", "seabump.frag", 0, 0, 0},     {"multi_matrix_pl.vert", "multi_matrix_pl.frag", 1, 0, 0},
    {"multi_shadow.vert", nullptr, 1, 0, 0},       {"ff_mesh.vert", nullptr, 0, 0, 0},
    {"screen_ff.vert", "screen_ff.frag", 3, 1, 0}, {"particle.vert", "premultiplied.frag", 4, 0, 0},
    {"multi_optical.vert", "blend.frag", 1, 0, 0}, {"rainbow.vert", "rainbow.frag", 0, 0, 0},
    {"effopt.vert", "effopt.frag", 0, 0, 0},       {"cockpit_uv.vert", "ff_mesh.frag", 0, 0, 0},
    {"screen_quad.vert", "blur.frag", 2, 0, 0},    {"screen_quad.vert", "dof.frag", 2, 1, 0},
    {"screen_quad.vert", "dofblur.frag", 2, 1, 1}, {"screen_ff.vert", "screen_ff.frag", 3, 0, 0},
    {"screen_ff.vert", "gamma.frag", 3, 0, 0},     {"screen_ff.vert", "post.frag", 3, 0, 0},
};

} // namespace

const ShaderProgram* shader_program(std::int32_t id)
{
    if (id < 0 || id >= kShaderProgramCount)
        return nullptr;
    return &kPrograms[id];
}
