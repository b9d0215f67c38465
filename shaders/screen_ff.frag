#version 450

#include "interface.glsl"
#include "mesh_fragment.glsl"

// Constant 0 set: the overlay colour quad, its vertex colour. Otherwise the plain copy: the
// first texture at base-screen coordinates, tinted by the push block's colour (0xAARRGGBB)
// when its last word is non-zero.
void main()
{
    if (kConstant0 != 0u) {
        // No texture set of its own is bound for the quad: the last draw's stays.
        out_colour = in_colour;
        return;
    }
    vec4 colour = texture(texture0, in_uv * frame_block.values[2].zw) * in_colour;
    if (push_block.words.w != 0u)
        colour *= unpackUnorm4x8(push_block.words.z).bgra;
    out_colour = colour;
}
