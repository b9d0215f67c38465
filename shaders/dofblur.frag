#version 450

#include "interface.glsl"
#include "screen_quad_fragment.glsl"

// A rippling blur: the wave texture's row value shifts both pictures sideways and down by the
// focus pair (vector 7, in base-screen pixels), then the sharp scene blends towards the tinted
// quarter-size blur by the focus amount (vector 6's last value).
void main()
{
    const float wave = texture(texture0, in_uv0 * draw_block.values[0].xy).r;
    const vec2 shift = wave * draw_block.values[7].xy * draw_block.values[2].xy;
    const vec4 blurred = texture(texture1, in_uv1 * draw_block.values[1].xy + shift);
    const vec4 sharp = texture(texture2, in_uv2 * draw_block.values[2].xy + shift);
    const vec4 tint = draw_block.values[4];
    out_colour = vec4(mix(sharp.rgb, blurred.rgb * tint.rgb, clamp(draw_block.values[6].w, 0.0, 1.0)), 1.0);
}
