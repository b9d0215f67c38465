// The fragment side of the scene programs: what mesh_vertex.glsl hands on, the texture
// stages of the push words, the alpha test, the added light and the fog.
#include "scene_flags.glsl"

layout(location = 0) in vec4 in_colour;
layout(location = 1) in vec2 in_uv;
layout(location = 2) in vec4 in_extra;

layout(location = 0) out vec4 out_colour;

vec4 stage_texel(int stage, vec2 uv)
{
    if (stage == 0)
        return texture(texture0, uv);
    if (stage == 1)
        return texture(texture1, uv);
    if (stage == 2)
        return texture(texture2, uv);
    return texture(texture3, uv);
}

// One stage's operation on the colour so far.
vec4 stage_apply(vec4 colour, uint mode, vec4 texel)
{
    const uint op = mode & kStageOpMask;
    if (op == kStageOff)
        return colour;
    const bool alpha = (mode & kStageAlphaMask) != 0u;
    vec4 source = op == kStageTint ? scene_tint() : texel;
    vec4 result = colour;
    if (op == kStageAdd)
        result.rgb = min(colour.rgb + source.rgb, vec3(1.0));
    else
        result.rgb = colour.rgb * source.rgb;
    if (alpha)
        result.a = colour.a * source.a;
    return result;
}

// Stages 0 to 3 in order, each sampling its texture at uv; stages from first_stage on only.
vec4 stages_apply(vec4 colour, vec2 uv, int first_stage, int last_stage)
{
    for (int k = first_stage; k <= last_stage; ++k) {
        const uint mode = stage_mode(k);
        if ((mode & kStageOpMask) != kStageOff)
            colour = stage_apply(colour, mode, (mode & kStageOpMask) == kStageTint ? vec4(1.0) : stage_texel(k, uv));
    }
    return colour;
}

// Drops the fragment the alpha test refuses; adds the light handed on and lays the fog over.
vec4 scene_finish(vec4 colour, vec3 added, float fog_keep)
{
    if (scene_flag(kSceneFlagAlphaTest) || scene_flag(kSceneFlagCutout)) {
        const float floor_alpha = scene_flag(kSceneFlagCutout) ? kCutoutFloor : kAlphaTestFloor;
        if (colour.a < floor_alpha)
            discard;
    }
    colour.rgb = min(colour.rgb + added, vec3(1.0));
    colour.rgb = mix(fog_colour(), colour.rgb, fog_keep);
    return colour;
}
