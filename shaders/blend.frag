#version 450

#include "interface.glsl"
#include "scene_fragment.glsl"

// Program 14: the lit, textured fighter (texture 0) blended toward the scene copy (texture
// 1) by the refraction weight, with texture 3 glowing on the warp's rim.
layout(location = 3) noperspective in vec2 in_behind;
layout(location = 4) in vec2 in_warp;

void main()
{
    const vec4 own = in_colour * texture(texture0, in_uv);
    vec4 colour = own;
    colour.rgb = mix(own.rgb, texture(texture1, in_behind).rgb, in_warp.x);
    const vec3 glow = texture(texture3, in_uv).rgb * in_warp.y;
    out_colour = scene_finish(colour, in_extra.rgb + glow, in_extra.a);
}
