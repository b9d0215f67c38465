#version 450

#include "interface.glsl"
#include "scene_fragment.glsl"

// Program 15: red, green and blue each from their own phase of the rainbow strip; of the
// stage bytes only a tint stage counts (texture 0 is the strip).
layout(location = 3) in vec3 in_hue_u;

void main()
{
    const vec3 strip = vec3(texture(texture0, vec2(in_hue_u.r, in_uv.y)).r,
                            texture(texture0, vec2(in_hue_u.g, in_uv.y)).g,
                            texture(texture0, vec2(in_hue_u.b, in_uv.y)).b);
    vec4 colour = vec4(in_colour.rgb * strip, in_colour.a);
    for (int k = 0; k < 4; ++k) {
        const uint mode = stage_mode(k);
        if ((mode & kStageOpMask) == kStageTint)
            colour = stage_apply(colour, mode, vec4(1.0));
    }
    out_colour = scene_finish(colour, in_extra.rgb, in_extra.a);
}
