#pragma once

#include <cstdint>
#include <vector>

#include "render/sprite_record.h"
#include "render/texture_slot_key.h"

struct SpriteBatch;
struct SpriteBatcher;
struct SpriteVertex;

// The drawing kind of a layer: 0 under the scene, 12 over it, 14 the top group, 15 last.
std::int32_t sprite_kind(std::uint32_t layer);
// The stable draw order: the layer bands, the layer, then the sequence.
bool sprite_draw_order_less(const SpriteRecord& a, const SpriteRecord& b);
// The record indexes in that order, equal records in submission order; scratch is working room
// kept between frames.
void sprite_draw_sort(const std::vector<SpriteRecord>& records, std::vector<std::uint32_t>& order,
                      std::vector<std::uint64_t>& scratch);

// How far one view widens on the target: extra is the width beside it in 640 x 480 units,
// fx, fy and gh the frame growth the sprites are placed in. All zero with fit_43.
struct SpriteWidening {
    float extra = 0.0f;
    float fx = 0.0f;
    float fy = 0.0f;
    float gh = 0.0f;
};
SpriteWidening sprite_widening(float width, float height, float widen_w, bool fit_43);

// Sorts the batcher's records, writes their vertices (room for kMaxVertices) and cuts them
// into batches for a target of width x height pixels.
void sprite_batches_build(SpriteBatcher& batcher, std::int32_t width, std::int32_t height, bool fit_43,
                          SpriteVertex* vertices);

// Where a batch draws on a target of width x height pixels: the viewport (x, y, w, h) and the
// scissor in pixels, clamped to the target. hud_width (0..100) and the frame offset (ox, oy)
// move the scissors of left- and right-anchored batches.
struct SpriteClip {
    float viewport[4] = {};
    std::int32_t scissor[4] = {};
};
SpriteClip sprite_batch_clip(const SpriteBatcher& batcher, const SpriteBatch& batch, float width,
                             float height, bool fit_43, std::int32_t hud_width, float ox, float oy);
// The texture set of a batch: its texture (the white texture 0 when untextured), clamped,
// nearest unless smooth; the other slots texture 0, repeat, linear.
TextureSetKey sprite_texture_key(const SpriteBatch& batch);
