#version 450

#include "interface.glsl"
#include "mesh_fragment.glsl"

// Vector 4: (100 / brightness, FXAA flag). The flag smooths edges along the luma gradient;
// then each channel is raised to the first value, so brightness above 100 lifts the picture.
vec3 smoothed(vec2 uv)
{
    const vec2 texel = 1.0 / vec2(textureSize(texture0, 0));
    const vec3 luma = vec3(0.299, 0.587, 0.114);
    const float nw = dot(texture(texture0, uv + vec2(-1.0, -1.0) * texel).rgb, luma);
    const float ne = dot(texture(texture0, uv + vec2(1.0, -1.0) * texel).rgb, luma);
    const float sw = dot(texture(texture0, uv + vec2(-1.0, 1.0) * texel).rgb, luma);
    const float se = dot(texture(texture0, uv + vec2(1.0, 1.0) * texel).rgb, luma);
    const vec3 centre = texture(texture0, uv).rgb;
    const float m = dot(centre, luma);
    const float lowest = min(m, min(min(nw, ne), min(sw, se)));
    const float highest = max(m, max(max(nw, ne), max(sw, se)));
    vec2 direction = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    const float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    const float scale = 1.0 / (min(abs(direction.x), abs(direction.y)) + reduce);
    direction = clamp(direction * scale, vec2(-8.0), vec2(8.0)) * texel;
    const vec3 near = 0.5 * (texture(texture0, uv + direction * (1.0 / 3.0 - 0.5)).rgb +
                             texture(texture0, uv + direction * (2.0 / 3.0 - 0.5)).rgb);
    const vec3 far = near * 0.5 + 0.25 * (texture(texture0, uv - direction * 0.5).rgb +
                                          texture(texture0, uv + direction * 0.5).rgb);
    const float far_luma = dot(far, luma);
    return far_luma < lowest || far_luma > highest ? near : far;
}

void main()
{
    const vec4 values = block_vec4(4);
    const vec4 colour = texture(texture0, in_uv);
    const vec3 rgb = values.y > 0.5 ? smoothed(in_uv) : colour.rgb;
    out_colour = vec4(pow(max(rgb, vec3(0.0)), vec3(values.x)), colour.a);
}
