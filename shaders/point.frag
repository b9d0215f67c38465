#version 450

#include "interface.glsl"
#include "mesh_fragment.glsl"

// The two constants each switch a term on: constant 0 the second texture, constant 1 the
// push block's colour.
void main()
{
    vec4 colour = textured_colour();
    if (kConstant0 != 0u)
        colour *= texture(texture1, in_uv);
    if (kConstant1 != 0u)
        colour *= push_block.values;
    out_colour = colour;
}
