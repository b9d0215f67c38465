#version 450

#include "interface.glsl"
#include "skinned_vertex.glsl"

// Program 10 (the shadow block): view projection, world, 18 bone matrices; (the push 0.5,
// the reach 50, the facing threshold 0, 1); the light's direction. A shadow volume: every
// vertex moves 0.5 along the light, so the volume starts just behind its caster's surface,
// and the vertices whose normal faces away from the light move the whole reach further.
// No fragment stage: only the stencil counts.
const int kViewProjection = 0;
const int kWorld = 4;
const int kBones = 8;
const int kShape = 80;
const int kLightDirection = 81;

void main()
{
    const mat4 placed = block_mat4(kWorld) * bone_matrix(kBones);
    const vec4 shape = block_vec4(kShape);
    const vec3 light = safe_normalize(block_vec4(kLightDirection).xyz);
    const vec3 n = turned_normal(mat3(placed), in_normal);
    const float reach = dot(n, light) > shape.z ? shape.y : 0.0;
    vec4 position = placed * vec4(in_position, 1.0);
    position.xyz += light * (shape.x + reach) * shape.w;
    gl_Position = block_mat4(kViewProjection) * position;
}
