#version 450

#include "interface.glsl"
#include "mesh_vertex.glsl"

// Program 7 (the reflect block): MVP, world x view; the direction to the light, diffuse,
// ambient; (fresnel scale 1, fresnel bias 0, fresnel power 5, least reflection 0.5). The
// surface mirrors texture 1 as a sphere map of the view-space reflection, more at grazing
// angles. The light meets the view-space normal as the block gives it.
const int kMvp = 0;
const int kWorldView = 4;
const int kToLight = 8;
const int kDiffuse = 9;
const int kAmbient = 10;
const int kFresnel = 11;

layout(location = 3) out vec3 out_mirror; // sphere-map uv, reflection amount

void main()
{
    gl_Position = block_mat4(kMvp) * vec4(in_position, 1.0);
    const mat4 world_view = block_mat4(kWorldView);
    const vec3 view_position = (world_view * vec4(in_position, 1.0)).xyz;
    const vec3 n = turned_normal(mat3(world_view), in_normal);
    const vec3 incident = safe_normalize(view_position);
    const vec3 r = reflect(incident, n);
    // The view looks along +z, so the sphere's centre reflects straight back along -z.
    const float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z - 1.0) * (r.z - 1.0));
    const vec2 sphere = m > 0.0 ? vec2(0.5 + r.x / m, 0.5 - r.y / m) : vec2(0.5);
    const vec4 fresnel = block_vec4(kFresnel);
    const float grazing = pow(clamp(1.0 - abs(dot(n, incident)), 0.0, 1.0), fresnel.z);
    const float amount = clamp(fresnel.w + (1.0 - fresnel.w) * (fresnel.y + fresnel.x * grazing), 0.0, 1.0);
    out_mirror = vec3(sphere, amount);

    vec4 colour = mesh_colour();
    if (scene_flag(kSceneFlagLit))
        colour.rgb *= directional_light(n, block_vec4(kToLight).xyz, block_vec4(kDiffuse).rgb,
                                        block_vec4(kAmbient).rgb);
    scene_vertex_out(colour, in_uv, vec3(0.0), length(view_position), false);
}
