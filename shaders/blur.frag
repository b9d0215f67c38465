#version 450

#include "interface.glsl"
#include "screen_quad_fragment.glsl"

// The mean of the four taps.
void main()
{
    out_colour = 0.25 * (texture(texture0, in_uv0) + texture(texture0, in_uv1) + texture(texture0, in_uv2) +
                         texture(texture0, in_uv3));
}
