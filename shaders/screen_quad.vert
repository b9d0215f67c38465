#version 450

#include "interface.glsl"

// Vertex layout 2: the 48-byte screen-quad vertex.
layout(location = 0) in vec4 in_position;
layout(location = 1) in vec2 in_uv0;
layout(location = 2) in vec2 in_uv1;
layout(location = 3) in vec2 in_uv2;
layout(location = 4) in vec2 in_uv3;

layout(location = 0) out vec2 out_uv0;
layout(location = 1) out vec2 out_uv1;
layout(location = 2) out vec2 out_uv2;
layout(location = 3) out vec2 out_uv3;

void main()
{
    gl_Position = in_position;
    out_uv0 = in_uv0;
    out_uv1 = in_uv1;
    out_uv2 = in_uv2;
    out_uv3 = in_uv3;
}
