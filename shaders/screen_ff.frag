#version 450

#include "interface.glsl"
#include "mesh_fragment.glsl"

void main()
{
    out_colour = textured_colour();
}
