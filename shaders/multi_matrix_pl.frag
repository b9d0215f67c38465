#version 450

#include "interface.glsl"
#include "scene_fragment.glsl"

// Program 9: the colour times texture 0, with texture 1's rim reflection added.
layout(location = 3) in vec3 in_rim;

void main()
{
    vec4 colour = in_colour * texture(texture0, in_uv);
    const vec3 rim = texture(texture1, in_rim.xy).rgb * in_rim.z;
    out_colour = scene_finish(colour, in_extra.rgb + rim, in_extra.a);
}
