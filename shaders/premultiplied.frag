#version 450

#include "interface.glsl"
#include "mesh_fragment.glsl"

// Colour with its alpha already multiplied in.
void main()
{
    const vec4 colour = textured_colour();
    out_colour = vec4(colour.rgb * colour.a, colour.a);
}
