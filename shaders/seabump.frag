#version 450

#include "interface.glsl"
#include "scene_fragment.glsl"

// Program 8: stage 0's texture, read as a wave map (0.5 as level), shifts the uv of every
// stage through the block's turning ripple matrix; the stages then run at the shifted uv.
const int kRipple = 4;

void main()
{
    const vec4 ripple = block_vec4(kRipple);
    const vec2 wave = texture(texture0, in_uv).rg * 2.0 - 1.0;
    const vec2 uv = in_uv + mat2(ripple.xy, ripple.zw) * wave;
    out_colour = scene_finish(stages_apply(in_colour, uv, 0, 3), in_extra.rgb, in_extra.a);
}
