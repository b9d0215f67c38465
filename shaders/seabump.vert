#version 450

#include "interface.glsl"
#include "mesh_vertex.glsl"

// Program 8 (the seabump block): MVP; the ripple matrix 0.05 (cos 3t, -sin 3t, sin 3t,
// cos 3t), turning with time. Unlit water; seabump.frag ripples the texture stages.
const int kMvp = 0;

void main()
{
    gl_Position = block_mat4(kMvp) * vec4(in_position, 1.0);
    scene_vertex_out(mesh_colour(), in_uv, vec3(0.0), gl_Position.w, false);
}
