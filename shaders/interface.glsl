// The one pipeline layout every program is written against: the frame set (0), the draw set
// (1) and the texture set (2), the 16-byte push block and the two specialisation constants.

// The frame block: the frame's two vectors (for the scene the fog colour, then fog start,
// end, density and mode), the base screen's size and reciprocals, and the half-pixel shift.
layout(set = 0, binding = 0) uniform FrameBlock {
    vec4 values[4];
} frame_block;

// A 2,048-byte window, placed by each draw's dynamic offset. Read as words so that fields
// holding raw bits (packed colours) reach the shader unchanged.
layout(set = 1, binding = 0) uniform DrawBlock {
    uvec4 words[128];
} draw_block;

layout(set = 2, binding = 0) uniform sampler2D texture0;
layout(set = 2, binding = 1) uniform sampler2D texture1;
layout(set = 2, binding = 2) uniform sampler2D texture2;
layout(set = 2, binding = 3) uniform sampler2D texture3;

layout(push_constant) uniform PushBlock {
    uvec4 words;
} push_block;

layout(constant_id = 0) const uint kConstant0 = 0u;
layout(constant_id = 1) const uint kConstant1 = 0u;

// Row i (16 bytes) of the draw's window as four floats.
vec4 block_vec4(int row)
{
    return uintBitsToFloat(draw_block.words[row]);
}

// The matrix whose four columns are rows first..first + 3 of the window.
mat4 block_mat4(int first)
{
    return mat4(block_vec4(first), block_vec4(first + 1), block_vec4(first + 2), block_vec4(first + 3));
}

// The first matrix of the window.
mat4 draw_matrix()
{
    return block_mat4(0);
}
