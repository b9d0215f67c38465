#version 450

#include "interface.glsl"
#include "mesh_vertex.glsl"

// Program 17 (the cockpit block): MVP; a uv offset (0), a uv scale (1), then the item's two
// effect words, a uv shift that scrolls the instrument's texture. Unlit.
const int kMvp = 0;
const int kUv = 4;

void main()
{
    gl_Position = block_mat4(kMvp) * vec4(in_position, 1.0);
    const vec4 uv = block_vec4(kUv);
    scene_vertex_out(mesh_colour(), in_uv * uv.y + vec2(uv.x) + uv.zw, vec3(0.0), gl_Position.w, false);
}
