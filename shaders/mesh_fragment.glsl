// What the mesh programs' vertex stages hand on.
layout(location = 0) in vec4 in_colour;
layout(location = 1) in vec2 in_uv;

layout(location = 0) out vec4 out_colour;

vec4 textured_colour()
{
    return texture(texture0, in_uv) * in_colour;
}
