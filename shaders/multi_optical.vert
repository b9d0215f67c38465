#version 450

#include "interface.glsl"
#include "skinned_vertex.glsl"

// The instance value moves nothing yet; it is read so the stream stays part of the program.
void main()
{
    mesh_vertex_pass(vec4(in_position, 1.0 + 0.0 * in_instance));
}
