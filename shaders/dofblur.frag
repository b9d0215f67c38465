#version 450

#include "interface.glsl"
#include "screen_quad_fragment.glsl"

// A rippling blur: the wave texture's row value shifts both pictures sideways and down by the
// focus pair (vector 7, in base-screen pixels), then the sharp scene blends towards the tinted
// quarter-size blur by the focus amount (vector 6's last value).
void main()
{
    const float wave = texture(texture0, in_uv0 * block_vec4(0).xy).r;
    const vec2 shift = wave * block_vec4(7).xy * block_vec4(2).xy;
    const vec4 blurred = texture(texture1, in_uv1 * block_vec4(1).xy + shift);
    const vec4 sharp = texture(texture2, in_uv2 * block_vec4(2).xy + shift);
    const vec4 tint = block_vec4(4);
    out_colour = vec4(mix(sharp.rgb, blurred.rgb * tint.rgb, clamp(block_vec4(6).w, 0.0, 1.0)), 1.0);
}
