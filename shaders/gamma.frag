#version 450

#include "interface.glsl"
#include "mesh_fragment.glsl"

// Each channel of the composite picture looked up in its own row of the colour ramp
// (texture 1, 256 x 1: red, green and blue of entry k).
void main()
{
    const vec4 colour = texture(texture0, in_uv);
    const ivec3 k = ivec3(clamp(colour.rgb, 0.0, 1.0) * 255.0 + 0.5);
    out_colour = vec4(texelFetch(texture1, ivec2(k.r, 0), 0).r, texelFetch(texture1, ivec2(k.g, 0), 0).g,
                      texelFetch(texture1, ivec2(k.b, 0), 0).b, colour.a);
}
