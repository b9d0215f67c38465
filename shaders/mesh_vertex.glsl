// Vertex layout 0: the 36-byte mesh vertex.
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec3 in_normal;
layout(location = 2) in vec4 in_colour;
layout(location = 3) in vec2 in_uv;

layout(location = 0) out vec4 out_colour;
layout(location = 1) out vec2 out_uv;

// Places the vertex through the draw's matrix and hands on colour and uv.
void mesh_vertex_pass(vec4 position)
{
    gl_Position = draw_matrix() * position;
    out_colour = in_colour;
    out_uv = in_uv;
}
