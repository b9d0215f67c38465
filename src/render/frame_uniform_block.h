#pragma once

struct FrameParams;
struct RendererCore;

// The 64-byte frame block: the frame vectors, then the base screen's size, its reciprocals and
// the half-pixel shift that screen vertices take.
void frame_uniform_block_write(RendererCore& core, const FrameParams& params);
