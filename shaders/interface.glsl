// The one pipeline layout every program is written against: the frame set (0), the draw set
// (1) and the texture set (2), the 16-byte push block and the two specialisation constants.

layout(set = 0, binding = 0) uniform FrameBlock {
    vec4 values[4];
} frame_block;

// A 2,048-byte window, placed by each draw's dynamic offset.
layout(set = 1, binding = 0) uniform DrawBlock {
    vec4 values[128];
} draw_block;

layout(set = 2, binding = 0) uniform sampler2D texture0;
layout(set = 2, binding = 1) uniform sampler2D texture1;
layout(set = 2, binding = 2) uniform sampler2D texture2;
layout(set = 2, binding = 3) uniform sampler2D texture3;

layout(push_constant) uniform PushBlock {
    vec4 values;
} push_block;

layout(constant_id = 0) const uint kConstant0 = 0u;
layout(constant_id = 1) const uint kConstant1 = 0u;

// The frame block holds the frame's two vectors, then the base screen's size and reciprocals
// and the half-pixel shift; matrices travel in the draw's window, the first one here.
mat4 draw_matrix()
{
    return mat4(draw_block.values[0], draw_block.values[1], draw_block.values[2], draw_block.values[3]);
}
