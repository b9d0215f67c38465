#version 450

#include "interface.glsl"
#include "mesh_vertex.glsl"

// Program 15 (the rainbow block): MVP; the direction to the light, diffuse, ambient; (strip
// repeat along v 1, alpha bias 0, the item's scroll word (its raw bits a float), light
// weight 0.5); the three hue phases w - 0.6666, w, w + 0.6666 of the item's wave w, and the
// hue repeat 2; the item's opacity 0..1. A shield bubble: each colour channel reads its own
// phase of texture 0 (the rainbow strip) across the surface's u, the strip scrolling along
// v, as opaque as the opacity.
const int kMvp = 0;
const int kToLight = 4;
const int kDiffuse = 5;
const int kAmbient = 6;
const int kStrip = 7;
const int kHues = 8;
const int kOpacity = 9;

layout(location = 3) out vec3 out_hue_u; // the strip's u for red, green and blue

void main()
{
    gl_Position = block_mat4(kMvp) * vec4(in_position, 1.0);
    const vec4 hues = block_vec4(kHues);
    const vec4 strip = block_vec4(kStrip);
    out_hue_u = vec3(in_uv.x * hues.w) + hues.xyz;
    vec4 colour = mesh_colour();
    colour.a = clamp(colour.a * block_vec4(kOpacity).x + strip.y, 0.0, 1.0);
    if (scene_flag(kSceneFlagLit)) {
        const vec3 light = directional_light(safe_normalize(in_normal), block_vec4(kToLight).xyz,
                                             block_vec4(kDiffuse).rgb, block_vec4(kAmbient).rgb);
        colour.rgb *= mix(vec3(1.0), light, strip.w);
    }
    scene_vertex_out(colour, vec2(in_uv.x, in_uv.y * strip.x + strip.z), vec3(0.0), gl_Position.w, false);
}
