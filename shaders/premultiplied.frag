#version 450

#include "interface.glsl"

layout(location = 0) in vec4 in_colour;
layout(location = 1) in vec2 in_uv;
layout(location = 2) flat in float in_keep;

layout(location = 0) out vec4 out_colour;

// Colour with its alpha already multiplied in; with keep 0 the alpha written is 0, so the
// premultiplied blend adds the colour to what lies behind.
void main()
{
    const vec4 colour = texture(texture0, in_uv) * in_colour;
    out_colour = vec4(colour.rgb * colour.a, colour.a * in_keep);
}
