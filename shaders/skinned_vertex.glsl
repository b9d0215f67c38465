// Vertex layout 1: the mesh vertex and one float a instance from binding 1.
#include "mesh_vertex.glsl"

layout(location = 4) in float in_instance;
