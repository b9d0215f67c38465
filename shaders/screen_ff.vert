#version 450

#include "interface.glsl"
#include "screen_vertex.glsl"

// Screen vertices are pixels of the 640 x 480 base screen, y down, with pixel centres on whole
// numbers: the frame block holds (640, 480, 1/640, 1/480) and the half-pixel shift 0.5.
void main()
{
    const vec4 size = frame_block.values[2];
    const float shift = frame_block.values[3].x;
    const float w = in_position.w != 0.0 ? 1.0 / in_position.w : 1.0;
    const vec2 clip = vec2((in_position.x + shift) * size.z * 2.0 - 1.0, 1.0 - (in_position.y + shift) * size.w * 2.0);
    gl_Position = vec4(clip * w, in_position.z * w, w);
    out_colour = in_colour;
    out_uv = in_uv;
}
