#version 450

#include "interface.glsl"
#include "scene_fragment.glsl"

// Program 6: stages 0-2 over the colour, shaded by the bump map of texture 3 (normal
// directions around the surface's own, 0.5 as zero): the colour brightens or darkens by how
// much more or less the mapped normal faces the light than the smooth one, and the mapped
// normal's shine is added.
layout(location = 3) in vec3 in_model_normal;
layout(location = 4) in vec3 in_to_eye;

const int kShape = 12;
const int kToLight = 13;

vec3 unit_or_zero(vec3 v)
{
    const float len = length(v);
    return len > 0.0 ? v / len : vec3(0.0);
}

void main()
{
    const vec4 shape = block_vec4(kShape);
    const vec4 to_light = block_vec4(kToLight);
    const vec3 light = unit_or_zero(to_light.xyz);
    const vec3 n = unit_or_zero(in_model_normal);
    // Any two directions across the surface will do: the map only tilts the normal.
    const vec3 across = unit_or_zero(cross(n, abs(n.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    const vec3 along = cross(n, across);
    const vec3 tilt = (texture(texture3, in_uv).rgb - shape.y) / shape.y;
    const vec3 mapped = unit_or_zero(across * tilt.x + along * tilt.y + n * max(tilt.z, shape.x));
    const float relief = dot(mapped, light) - dot(n, light);
    vec4 colour = stages_apply(in_colour, in_uv, 0, 2);
    colour.rgb *= clamp(shape.w + relief, shape.z, shape.w + 1.0);
    const vec3 shine = vec3(to_light.w * pow(max(dot(reflect(-light, mapped), unit_or_zero(in_to_eye)), 0.0), kHighlightPower));
    out_colour = scene_finish(colour, in_extra.rgb + shine, in_extra.a);
}
