#version 450

#include "interface.glsl"
#include "scene_fragment.glsl"

// Programs 0, 1 and 17: the four texture stages of the push words over the vertex stage's
// colour, then the alpha test, the added light and the fog.
void main()
{
    out_colour = scene_finish(stages_apply(in_colour, in_uv, 0, 3), in_extra.rgb, in_extra.a);
}
