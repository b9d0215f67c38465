/*
 * Fills the mapped frame uniform buffer with sixteen floats, or does nothing while it is unmapped.
 */
#include "render/frame_uniform_block.h"

#include <cstring>

#include "render/frame_params.h"
#include "render/renderer_core.h"

void frame_uniform_block_write(RendererCore& core, const FrameParams& params)
{
    if (core.frame_uniforms.mapped == nullptr)
        return;
    float block[16] = {};
    std::memcpy(block, params.frame_vectors, sizeof params.frame_vectors);
    block[8] = 640.0f;
    block[9] = 480.0f;
    // 1 / 640 and 1 / 480; floats 13 to 15 stay zero.
    block[10] = 0.0015625f;
    block[11] = 0.0020833334f;
    block[12] = 0.5f;
    std::memcpy(core.frame_uniforms.mapped, block, sizeof block);
}
