#version 450

#include "interface.glsl"
#include "mesh_vertex.glsl"

// Program 6 (the bump block): MVP, inverse world, world; (normal floor 0.001, decode 0.5,
// 0, 1); the direction to the light in model space with the shine 0.25; the eye. The
// fragment stage lights the bump map in model space.
const int kMvp = 0;
const int kInverseWorld = 4;
const int kWorld = 8;

layout(location = 3) out vec3 out_model_normal;
layout(location = 4) out vec3 out_to_eye;

const int kEye = 14;

void main()
{
    gl_Position = block_mat4(kMvp) * vec4(in_position, 1.0);
    const vec3 world_position = (block_mat4(kWorld) * vec4(in_position, 1.0)).xyz;
    const vec3 eye = (block_mat4(kInverseWorld) * vec4(block_vec4(kEye).xyz, 1.0)).xyz;
    out_model_normal = in_normal;
    out_to_eye = eye - in_position;
    scene_vertex_out(mesh_colour(), in_uv, vec3(0.0), length(world_position - block_vec4(kEye).xyz), false);
}
