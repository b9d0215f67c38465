#version 450

#include "interface.glsl"
#include "mesh_vertex.glsl"

// Program 16 (the effopt block): MVP, inverse world, world; (tint weight 0.5, refraction
// 0.2, 0, 1); (half view width, -half view height, half view height, 0); the primitive's
// colour; the direction to the light in model space times diffuse red; the effect's centre
// in model space and its radius; (the radius + 4, full bend 1, rim glow 0.25, 0); the view's
// place; the eye; the effect's fade. A screen-refracting effect (heat, shock rings, decals):
// the scene behind (texture 1, the copy) seen through the surface as through glass of index
// 1.2, bent fully within the radius and not at all 4 units past it, tinted half by the
// primitive's colour and texture 0, its rim glowing; the fade scales bend, tint and glow.
const int kMvp = 0;
const int kInverseWorld = 4;
const int kWorld = 8;
const int kShape = 12;
const int kHalfView = 13;
const int kColour = 14;
const int kModelLight = 15;
const int kCentre = 16;
const int kBand = 17;
const int kViewPlace = 18;
const int kEye = 19;
const int kFade = 20;

layout(location = 3) noperspective out vec2 out_behind; // where the scene copy is read
layout(location = 4) out vec3 out_effect;               // tint weight, bend weight, rim glow

vec2 base_point(mat4 mvp, vec3 p)
{
    const vec4 clip = mvp * vec4(p, 1.0);
    const vec4 half_view = block_vec4(kHalfView);
    const vec2 ndc = clip.w != 0.0 ? clip.xy / clip.w : vec2(0.0);
    return ndc * half_view.xy + half_view.xz + block_vec4(kViewPlace).xy;
}

void main()
{
    const mat4 mvp = block_mat4(kMvp);
    gl_Position = mvp * vec4(in_position, 1.0);
    const vec4 shape = block_vec4(kShape);
    const vec4 centre = block_vec4(kCentre);
    const vec4 band = block_vec4(kBand);
    const float fade = clamp(block_vec4(kFade).w, 0.0, 1.0);
    const vec3 n = safe_normalize(in_normal);

    const float d = length(in_position - centre.xyz);
    const float width = max(band.x - centre.w, 1e-3);
    const float bend = band.y * clamp((band.x - d) / width, 0.0, 1.0) * fade;
    const float glow = band.z * clamp(1.0 - abs(d - centre.w) / width, 0.0, 1.0) * fade;

    const vec3 eye = (block_mat4(kInverseWorld) * vec4(block_vec4(kEye).xyz, 1.0)).xyz;
    const vec3 sight = safe_normalize(in_position - eye);
    const vec3 through = refract(sight, n, 1.0 / (1.0 + shape.y));
    const vec3 shifted = in_position + (through - sight) * band.x * bend;
    const vec2 here = base_point(mvp, in_position);
    out_behind = (here + (base_point(mvp, shifted) - here)) * frame_block.values[2].zw;

    const vec3 world_position = (block_mat4(kWorld) * vec4(in_position, 1.0)).xyz;
    const float light = clamp(shape.w + shape.x * dot(n, block_vec4(kModelLight).xyz), shape.z, 2.0);
    vec4 colour = mesh_colour() * block_vec4(kColour);
    colour.rgb *= light;
    out_effect = vec3(shape.x * fade, bend, glow);
    scene_vertex_out(colour, in_uv, vec3(0.0), length(world_position - block_vec4(kEye).xyz), false);
}
