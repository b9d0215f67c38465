#version 450

#include "interface.glsl"
#include "screen_vertex.glsl"

void main()
{
    gl_Position = in_position;
    out_colour = in_colour;
    out_uv = in_uv;
}
