#version 450

#include "interface.glsl"
#include "scene_fragment.glsl"

// Programs 2-5: the texture stages over the point-lit colour. Constant 1 set (programs 3, 5):
// the textures are opaque, the alpha stays the vertex stage's whatever the stage bytes say.
void main()
{
    vec4 colour = stages_apply(in_colour, in_uv, 0, 3);
    if (kConstant1 != 0u)
        colour.a = in_colour.a;
    out_colour = scene_finish(colour, in_extra.rgb, in_extra.a);
}
