#version 450

#include "interface.glsl"
#include "scene_fragment.glsl"

// Program 7: stage 0 over the colour, then texture 1 (the reflection) added at the
// sphere-map uv by the reflection amount.
layout(location = 3) in vec3 in_mirror;

void main()
{
    const vec4 colour = stages_apply(in_colour, in_uv, 0, 0);
    const vec3 mirrored = texture(texture1, in_mirror.xy).rgb * in_mirror.z;
    out_colour = scene_finish(colour, in_extra.rgb + mirrored, in_extra.a);
}
