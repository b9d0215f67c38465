#version 450

#include "interface.glsl"
#include "screen_quad_fragment.glsl"

// Depth of field: the sharp scene blends towards the tinted quarter-size blur with depth,
// scaled by the focus amount (vector 6's last value); the tint is vector 4.
void main()
{
    const vec4 blurred = texture(texture0, in_uv0 * block_vec4(0).xy);
    const vec4 sharp = texture(texture1, in_uv1 * block_vec4(1).xy);
    const float depth = texture(texture2, in_uv2 * block_vec4(2).xy).r;
    const vec4 tint = block_vec4(4);
    const float weight = clamp(block_vec4(6).w * depth, 0.0, 1.0);
    out_colour = vec4(mix(sharp.rgb, blurred.rgb * tint.rgb, weight), 1.0);
}
