#version 450

#include "interface.glsl"
#include "draw_storage.glsl"

// No vertex input: each corner of each quad is read from the draw storage buffer, one vec4
// (position and size) a corner.
layout(location = 0) out vec4 out_colour;
layout(location = 1) out vec2 out_uv;

void main()
{
    const vec2 corners[6] = vec2[](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(1, 0), vec2(1, 1), vec2(0, 1));
    const vec4 item = draw_storage.items[gl_VertexIndex];
    gl_Position = draw_matrix() * vec4(item.xyz, 1.0);
    out_colour = vec4(1.0);
    out_uv = corners[gl_VertexIndex % 6];
}
