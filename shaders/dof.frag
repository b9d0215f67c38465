#version 450

#include "interface.glsl"
#include "screen_quad_fragment.glsl"

// The sharp picture, or with constant 0 the blurred one mixed in by the push block's first value.
void main()
{
    const vec4 sharp = texture(texture0, in_uv0);
    out_colour = kConstant0 != 0u ? mix(sharp, texture(texture1, in_uv1), push_block.values.x) : sharp;
}
