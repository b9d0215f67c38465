#version 450

#include "interface.glsl"
#include "mesh_vertex.glsl"

// Programs 2-5 (the point block): MVP, world; (0, the half-wrap 0.5, 1, 1); the direction to
// the light; diffuse; ambient; three point lights' places, their ranges with 1 / the point
// height scale, and their colours. Constant 0 set (programs 4, 5): unlit, the point lights
// are added over the colour; clear (2, 3): ambient, directional and point lights together.
// Constant 1 is read by point.frag.
const int kMvp = 0;
const int kWorld = 4;
const int kShape = 8;
const int kToLight = 9;
const int kDiffuse = 10;
const int kAmbient = 11;
const int kPointPlaces = 12;
const int kPointRanges = 15;
const int kPointColours = 16;

// One point light: fading to nothing at its range and with the height between it and the
// surface, half-wrapped round the surface so its far side is not black.
vec3 point_light(int i, vec3 position, vec3 n, vec4 shape)
{
    const vec3 place = block_vec4(kPointPlaces + i).xyz;
    const vec4 ranges = block_vec4(kPointRanges);
    const float range = ranges[i];
    if (!(range > 0.0))
        return vec3(0.0);
    const vec3 to_light = place - position;
    const float reach = clamp(shape.z - length(to_light) / range, 0.0, shape.w);
    const float height = clamp(shape.z - abs(to_light.y) * finite_or_zero(ranges.w), 0.0, shape.w);
    const float wrap = shape.y + shape.y * dot(n, safe_normalize(to_light));
    return block_vec4(kPointColours + i).rgb * reach * height * max(wrap + shape.x, 0.0);
}

void main()
{
    gl_Position = block_mat4(kMvp) * vec4(in_position, 1.0);
    const mat4 world = block_mat4(kWorld);
    const vec3 position = (world * vec4(in_position, 1.0)).xyz;
    const vec3 n = turned_normal(mat3(world), in_normal);
    const vec4 shape = block_vec4(kShape);
    vec3 points = vec3(0.0);
    for (int i = 0; i < 3; ++i)
        points += point_light(i, position, n, shape);
    vec4 colour = mesh_colour();
    vec3 added = vec3(0.0);
    if (kConstant0 != 0u) {
        added = colour.rgb * points;
    } else {
        const vec3 light = directional_light(n, block_vec4(kToLight).xyz, block_vec4(kDiffuse).rgb,
                                             block_vec4(kAmbient).rgb);
        colour.rgb *= clamp(light + points, 0.0, 1.0);
    }
    scene_vertex_out(colour, in_uv, added, gl_Position.w, false);
}
