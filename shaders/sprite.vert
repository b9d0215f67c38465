#version 450

// The 2D sprites: positions arrive in the batch viewport's normalised coordinates.
layout(location = 0) in vec2 in_position;
layout(location = 1) in vec2 in_uv;
layout(location = 2) in vec4 in_colour;
layout(location = 3) in float in_mode;
layout(location = 4) in float in_softness;
layout(location = 5) in vec2 in_lines;

layout(location = 0) out vec2 out_uv;
layout(location = 1) out vec4 out_colour;
layout(location = 2) flat out float out_mode;
layout(location = 3) flat out float out_softness;
layout(location = 4) flat out vec2 out_lines;

void main()
{
    gl_Position = vec4(in_position, 0.0, 1.0);
    out_uv = in_uv;
    out_colour = in_colour;
    out_mode = in_mode;
    out_softness = in_softness;
    out_lines = in_lines;
}
