// Vertex layout 0: the 36-byte mesh vertex, and what the scene programs' vertex stages hand
// on to their fragment stages (scene_fragment.glsl reads the same three).
#include "scene_flags.glsl"

layout(location = 0) in vec3 in_position;
layout(location = 1) in vec3 in_normal;
layout(location = 2) in vec4 in_colour;
layout(location = 3) in vec2 in_uv;

layout(location = 0) out vec4 out_colour; // lit colour and alpha, before the texture stages
layout(location = 1) out vec2 out_uv;
layout(location = 2) out vec4 out_extra;  // rgb added after the stages; a: the fog keep

// The mesh colour when the draw asks for it, else white.
vec4 mesh_colour()
{
    return scene_flag(kSceneFlagVertexColour) ? in_colour : vec4(1.0);
}

// Ambient plus the directional light on a surface facing n; to_light points at the light.
vec3 directional_light(vec3 n, vec3 to_light, vec3 diffuse, vec3 ambient)
{
    return clamp(ambient + diffuse * max(dot(n, to_light), 0.0), 0.0, 1.0);
}

// The directional light's highlight for an eye looking along view_dir at a surface facing n.
vec3 highlight(vec3 n, vec3 to_light, vec3 view_dir, vec3 diffuse, float strength)
{
    const vec3 mirrored = reflect(-to_light, n);
    return diffuse * strength * pow(max(dot(mirrored, -view_dir), 0.0), kHighlightPower);
}

// A normal taken through a matrix; a zero one stays zero.
vec3 turned_normal(mat3 m, vec3 n)
{
    const vec3 t = m * n;
    const float len = length(t);
    return len > 0.0 ? t / len : vec3(0.0);
}

vec3 safe_normalize(vec3 v)
{
    const float len = length(v);
    return len > 0.0 ? v / len : vec3(0.0);
}

// Hands the fragment stage its colour, uv, added light and fog; the fog counts only when the
// draw asks for it or always is set.
void scene_vertex_out(vec4 colour, vec2 uv, vec3 added, float eye_distance, bool always_fog)
{
    out_colour = colour;
    out_uv = uv;
    const bool fog = always_fog || scene_flag(kSceneFlagFog);
    out_extra = vec4(added, fog ? fog_keep(eye_distance) : 1.0);
}
