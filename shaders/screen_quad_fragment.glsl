// What the screen-quad vertex stage hands on: four texture coordinates.
layout(location = 0) in vec2 in_uv0;
layout(location = 1) in vec2 in_uv1;
layout(location = 2) in vec2 in_uv2;
layout(location = 3) in vec2 in_uv3;

layout(location = 0) out vec4 out_colour;
