// Vertex layout 3: the 28-byte screen vertex, already in clip space (no location 1).
layout(location = 0) in vec4 in_position;
layout(location = 2) in vec4 in_colour;
layout(location = 3) in vec2 in_uv;

layout(location = 0) out vec4 out_colour;
layout(location = 1) out vec2 out_uv;
