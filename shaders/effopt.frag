#version 450

#include "interface.glsl"
#include "scene_fragment.glsl"

// Program 16: the scene copy (texture 1) at the bent place, rippled by texture 3 (the bump
// texture) where it bends, tinted toward the lit colour times texture 0 by the tint weight,
// with the rim glow of that colour added.
layout(location = 3) noperspective in vec2 in_behind;
layout(location = 4) in vec3 in_effect;

const float kRippleReach = 8.0; // base-screen units at full bend

void main()
{
    const vec2 ripple = (texture(texture3, in_uv).rg * 2.0 - 1.0) * in_effect.y * kRippleReach;
    const vec3 behind = texture(texture1, in_behind + ripple * frame_block.values[2].zw).rgb;
    const vec4 own = in_colour * texture(texture0, in_uv);
    const vec3 tinted = behind * mix(vec3(1.0), own.rgb, in_effect.x);
    out_colour = scene_finish(vec4(tinted, own.a), in_extra.rgb + own.rgb * in_effect.z, in_extra.a);
}
