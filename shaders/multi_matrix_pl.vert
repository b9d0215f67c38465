#version 450

#include "interface.glsl"
#include "skinned_vertex.glsl"

// Program 9 (the skinned block): projection, world x view, 18 bone matrices, view, the
// inverse of the heading turn times the view; the direction to the light in view space;
// (point range, reflection bias 0, half-wrap 0.5, 1); diffuse; ambient; the nearest point
// light's place, the lamp's place and direction; the point light's and the lamp's colours.
// Lit in view space by the directional light, the nearest point light and the zone lamp (a
// spot along its direction); the fighter also takes a rim reflection of texture 1 looked up
// in its own heading's frame.
const int kProjection = 0;
const int kWorldView = 4;
const int kBones = 8;
const int kView = 80;
const int kHeadingFrame = 84;
const int kToLight = 88;
const int kShape = 89;
const int kDiffuse = 90;
const int kAmbient = 91;
const int kPointPlace = 92;
const int kLampPlace = 93;
const int kLampDirection = 94;
const int kPointColour = 95;
const int kLampColour = 96;
const float kLampReach = 500.0;

layout(location = 3) out vec3 out_rim; // reflection uv, amount

void main()
{
    const mat4 bone = bone_matrix(kBones);
    const mat4 world_view = block_mat4(kWorldView);
    const vec4 view_position = world_view * (bone * vec4(in_position, 1.0));
    gl_Position = block_mat4(kProjection) * view_position;
    const vec3 n = turned_normal(mat3(world_view) * mat3(bone), in_normal);
    const vec3 position = view_position.xyz;
    const mat4 view = block_mat4(kView);
    const vec4 shape = block_vec4(kShape);

    vec3 light = directional_light(n, block_vec4(kToLight).xyz, block_vec4(kDiffuse).rgb, block_vec4(kAmbient).rgb);
    const vec3 to_point = (view * vec4(block_vec4(kPointPlace).xyz, 1.0)).xyz - position;
    if (shape.x > 0.0) {
        const float reach = clamp(1.0 - length(to_point) / shape.x, 0.0, shape.w);
        const float wrap = shape.z + shape.z * dot(n, safe_normalize(to_point));
        light += block_vec4(kPointColour).rgb * reach * wrap;
    }
    const vec3 to_lamp = (view * vec4(block_vec4(kLampPlace).xyz, 1.0)).xyz - position;
    const vec3 beam = safe_normalize(mat3(view) * block_vec4(kLampDirection).xyz);
    const float cone = max(dot(-safe_normalize(to_lamp), beam), 0.0);
    const float lamp_reach = clamp(1.0 - length(to_lamp) / kLampReach, 0.0, 1.0);
    light += block_vec4(kLampColour).rgb * cone * lamp_reach * max(dot(n, safe_normalize(to_lamp)), 0.0);

    vec4 colour = mesh_colour();
    colour.rgb *= clamp(light, 0.0, 1.0);

    const vec3 incident = safe_normalize(position);
    const vec3 r = mat3(block_mat4(kHeadingFrame)) * reflect(incident, n);
    const float amount = clamp(shape.y + shape.z * (1.0 - abs(dot(n, incident))), 0.0, 1.0);
    out_rim = vec3(0.5 + 0.5 * r.x, 0.5 - 0.5 * r.y, amount);
    scene_vertex_out(colour, in_uv, vec3(0.0), length(position), false);
}
