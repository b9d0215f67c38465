#version 450

#include "interface.glsl"
#include "mesh_vertex.glsl"

// Program 1 (the fog block): MVP, world; 1 / the point height scale, a height offset (0), the
// full fog (1) and the thinning rate (0.5). Unlit parts, always under the frame's fog, which
// thins with height above the ground: gone at twice the point height scale.
const int kMvp = 0;
const int kWorld = 4;
const int kHeight = 8;

void main()
{
    gl_Position = block_mat4(kMvp) * vec4(in_position, 1.0);
    const vec4 world_position = block_mat4(kWorld) * vec4(in_position, 1.0);
    const vec4 height = block_vec4(kHeight);
    const float rise = max(world_position.y + height.y, 0.0) * finite_or_zero(height.x);
    const float thickness = clamp(height.z - rise * height.w, 0.0, 1.0);
    // The fog block carries no light: lit parts take the ff_mesh program.
    const vec4 colour = mesh_colour();
    // The eye distance is the clip w: the projection hands on the view depth.
    scene_vertex_out(colour, in_uv, vec3(0.0), gl_Position.w, true);
    out_extra.a = mix(1.0, out_extra.a, thickness);
}
