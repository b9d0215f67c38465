#version 450

#include "interface.glsl"
#include "mesh_vertex.glsl"

void main()
{
    mesh_vertex_pass(vec4(in_position, 1.0));
}
