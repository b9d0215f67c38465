#version 450

#include "interface.glsl"
#include "mesh_vertex.glsl"

// Programs 0 and 11 (the ff_mesh block): world, view, projection; the light's direction
// (with diffuse red), diffuse and ambient colours, a constant white; the primitive's colour
// and shade. Lit per vertex in world space; the shade is the strength of the highlight.
const int kWorld = 0;
const int kView = 4;
const int kProjection = 8;
const int kLightDirection = 12;
const int kDiffuse = 13;
const int kAmbient = 14;
const int kWhite = 15;
const int kColour = 16;
const int kShade = 17;

void main()
{
    const mat4 world = block_mat4(kWorld);
    const mat4 view = block_mat4(kView);
    const vec4 world_position = world * vec4(in_position, 1.0);
    const vec4 view_position = view * world_position;
    gl_Position = block_mat4(kProjection) * view_position;

    vec4 colour = mesh_colour() * block_vec4(kColour) * block_vec4(kWhite);
    vec3 added = vec3(0.0);
    if (scene_flag(kSceneFlagLit)) {
        const vec3 n = turned_normal(mat3(world), in_normal);
        const vec3 to_light = -safe_normalize(block_vec4(kLightDirection).xyz);
        const vec3 diffuse = block_vec4(kDiffuse).rgb;
        colour.rgb *= directional_light(n, to_light, diffuse, block_vec4(kAmbient).rgb);
        if (scene_flag(kSceneFlagHighlight)) {
            // The eye sits at the view's origin; its place in the world is the inverse's.
            const vec3 eye = (inverse(view) * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
            const vec3 view_dir = safe_normalize(world_position.xyz - eye);
            added = highlight(n, to_light, view_dir, diffuse, block_vec4(kShade).x);
        }
    }
    scene_vertex_out(colour, in_uv, added, length(view_position.xyz), false);
}
