#version 450

#include "interface.glsl"
#include "draw_storage.glsl"

// No vertex input: instance i is the i-th 48-byte billboard record of the draw storage
// buffer, three vec4 a record: (x, y, depth, w) in camera space, the colour, and (u_min,
// v_min, side_x, side_y). Its six vertices are the two triangles of a quad around the point,
// its sides turned by the particle's angle; the draw's block is the view's projection.
layout(location = 0) out vec4 out_colour;
layout(location = 1) out vec2 out_uv;
layout(location = 2) flat out float out_keep; // 1 blends over, 0 adds the light

const vec2 kCellSize = vec2(0.125, 0.25);

void main()
{
    // Clockwise on the screen, as the pipelines' front face.
    const vec2 corners[6] = vec2[](vec2(0, 0), vec2(0, 1), vec2(1, 0), vec2(1, 0), vec2(0, 1), vec2(1, 1));
    const int record = gl_InstanceIndex * 3;
    const vec4 place = draw_storage.items[record];
    const vec4 colour = draw_storage.items[record + 1];
    const vec4 cell = draw_storage.items[record + 2];
    const vec2 corner = corners[gl_VertexIndex % 6];
    const vec2 side = cell.zw;
    const vec2 up = vec2(-side.y, side.x);
    const vec2 offset = (corner.x * 2.0 - 1.0) * side + (corner.y * 2.0 - 1.0) * up;
    gl_Position = draw_matrix() * vec4(place.xy + offset, place.z, 1.0);
    out_colour = colour;
    // The cell's top row is the quad's top.
    out_uv = cell.xy + vec2(corner.x, 1.0 - corner.y) * kCellSize;
    out_keep = place.w;
}
