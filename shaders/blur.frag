#version 450

#include "interface.glsl"
#include "screen_quad_fragment.glsl"

// The mean of four taps; each tap's texel coordinates times its vector's scale.
void main()
{
    out_colour = 0.25 * (texture(texture0, in_uv0 * block_vec4(0).xy) +
                         texture(texture1, in_uv1 * block_vec4(1).xy) +
                         texture(texture2, in_uv2 * block_vec4(2).xy) +
                         texture(texture3, in_uv3 * block_vec4(3).xy));
}
