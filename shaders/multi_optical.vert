#version 450

#include "interface.glsl"
#include "skinned_vertex.glsl"

// Program 14 (the optical block): projection, view, world, 18 bone matrices; (refraction
// scale 0.5, the warp strength, 0, 1); (half view width, -half view height, half view
// height, 0); diffuse; the direction to the light; the warp sphere (centre, radius); (the
// radius + 4, full refraction 1, the rim glow 0.25, 0); the view's place; ambient. A fighter
// in an entry or exit warp: lit like a fighter outside the sphere, inside it the scene behind
// seen through it bent by its normals, fading over the 4 units past the radius, where its
// rim glows.
const int kProjection = 0;
const int kView = 4;
const int kWorld = 8;
const int kBones = 12;
const int kShape = 84;
const int kHalfView = 85;
const int kDiffuse = 86;
const int kToLight = 87;
const int kSphere = 88;
const int kBand = 89;
const int kViewPlace = 90;
const int kAmbient = 91;
const float kRefractReach = 32.0; // base-screen units at full strength

layout(location = 3) noperspective out vec2 out_behind; // where the scene copy is read
layout(location = 4) out vec2 out_warp;                 // refraction weight, rim glow

void main()
{
    const mat4 placed = block_mat4(kWorld) * bone_matrix(kBones);
    const vec4 world_position = placed * vec4(in_position, 1.0);
    const mat4 view = block_mat4(kView);
    const vec4 view_position = view * world_position;
    gl_Position = block_mat4(kProjection) * view_position;
    const vec3 n = turned_normal(mat3(placed), in_normal);

    const vec4 shape = block_vec4(kShape);
    const vec4 half_view = block_vec4(kHalfView);
    const vec2 ndc = gl_Position.w != 0.0 ? gl_Position.xy / gl_Position.w : vec2(0.0);
    const vec2 bend = (mat3(view) * n).xy * vec2(1.0, -1.0) * shape.x * shape.y * kRefractReach;
    const vec2 base = ndc * half_view.xy + half_view.xz + block_vec4(kViewPlace).xy + bend;
    out_behind = base * frame_block.values[2].zw;

    const vec4 sphere = block_vec4(kSphere);
    const vec4 band = block_vec4(kBand);
    const float d = length(world_position.xyz - sphere.xyz);
    const float width = max(band.x - sphere.w, 1e-3);
    const float weight = band.y * clamp((band.x - d) / width, 0.0, 1.0);
    const float glow = band.z * clamp(1.0 - abs(d - sphere.w) / width, 0.0, 1.0);
    out_warp = vec2(weight, glow);

    vec4 colour = mesh_colour();
    colour.rgb *= directional_light(n, block_vec4(kToLight).xyz, block_vec4(kDiffuse).rgb, block_vec4(kAmbient).rgb);
    scene_vertex_out(colour, in_uv, vec3(0.0), length(view_position.xyz), false);
}
