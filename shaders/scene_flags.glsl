// What the scene programs make of a draw's push words and of the frame block. The same
// values are mirrored for the draw builders in src/render/scene_shader_flags.h.
//
// Push word 0, shader_flags:
//   bit 0  fog: the frame's fog is laid over the fragment by its distance from the eye
//   bit 1  alpha test: fully clear fragments (alpha below half of 1/255) are dropped, so
//          clear texels write no depth
//   bit 2  vertex colour: the mesh colour (and its alpha) modulates the draw; clear, the
//          mesh colour is taken as white
//   bit 3  highlight: a white highlight of the directional light is added, as strong as the
//          block's shade
//   bit 4  lit: the directional light and the ambient light the colour; clear, it is unlit
//   bit 15 cutout: the alpha test drops everything below one half instead (hard-edged
//          cut-outs drawn opaque)
// Push word 1, stage_modes: one byte per texture stage k (0-3, stage 0 lowest), sampling
// texture k at the mesh uv:
//   bits 0-1  operation: 0 stage off; 1 modulate (colour times texture); 2 add (texture
//             colour added, alpha modulated); 3 tint (colour times the push tint, no texture)
//   bits 2-3  alpha: either set (4 on stage 0, 8 on stages 1-3, 12 on a tint stage) lets the
//             stage's alpha multiply the fragment's; both clear keeps the alpha as it was
// Push word 2: the tint, 0xAARRGGBB (-1 is white). Push word 3 is not read.

const uint kSceneFlagFog = 0x1u;
const uint kSceneFlagAlphaTest = 0x2u;
const uint kSceneFlagVertexColour = 0x4u;
const uint kSceneFlagHighlight = 0x8u;
const uint kSceneFlagLit = 0x10u;
const uint kSceneFlagCutout = 0x8000u;

const uint kStageOpMask = 0x3u;
const uint kStageOff = 0u;
const uint kStageModulate = 1u;
const uint kStageAdd = 2u;
const uint kStageTint = 3u;
const uint kStageAlphaMask = 0xcu;

const float kAlphaTestFloor = 0.5 / 255.0;
const float kCutoutFloor = 0.5;
const float kHighlightPower = 16.0;

// Fog modes of the frame block's second vector.
const float kFogNone = 0.0;
const float kFogExp = 1.0;
const float kFogExp2 = 2.0;
const float kFogLinear = 3.0;

bool scene_flag(uint flag)
{
    return (push_block.words.x & flag) != 0u;
}

uint stage_mode(int stage)
{
    return (push_block.words.y >> (8 * stage)) & 0xffu;
}

vec4 scene_tint()
{
    return unpackUnorm4x8(push_block.words.z).bgra;
}

// How much of the colour survives the frame's fog at this distance from the eye (1: no fog).
float fog_keep(float distance)
{
    const vec4 fog = frame_block.values[1]; // start, end, density, mode
    const float d = max(distance, 0.0);
    if (fog.w == kFogLinear)
        return fog.y > fog.x ? clamp((fog.y - d) / (fog.y - fog.x), 0.0, 1.0) : (d < fog.y ? 1.0 : 0.0);
    if (fog.w == kFogExp)
        return clamp(exp(-fog.z * d), 0.0, 1.0);
    if (fog.w == kFogExp2)
        return clamp(exp(-(fog.z * d) * (fog.z * d)), 0.0, 1.0);
    return 1.0;
}

vec3 fog_colour()
{
    return frame_block.values[0].rgb;
}

// A reciprocal the block may hold as infinity or NaN (a zero scale) taken as 0.
float finite_or_zero(float value)
{
    return isinf(value) || isnan(value) ? 0.0 : value;
}
