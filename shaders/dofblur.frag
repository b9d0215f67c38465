#version 450

#include "interface.glsl"
#include "screen_quad_fragment.glsl"

// Constant 0 mixes the second texture in, constant 1 the third.
void main()
{
    vec4 colour = texture(texture0, in_uv0);
    if (kConstant0 != 0u)
        colour = mix(colour, texture(texture1, in_uv1), push_block.values.x);
    if (kConstant1 != 0u)
        colour = mix(colour, texture(texture2, in_uv2), push_block.values.y);
    out_colour = colour;
}
