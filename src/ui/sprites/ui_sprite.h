#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/sprite_quad.h"
#include "ui/layouts/layout_sprite.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/sprites/kept_quads.h"
#include "ui/sprites/sprite_draw.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/texture_keys.h"

struct Ui;

// The default request for global texture `texture`: the whole texture at (0, 0), scale 1,
// blend 257, white, flags 4; key -2 (source 0, sheet 1 x 1) when the texture is not listed.
SpriteDraw ui_sprite(const Ui& ui, std::int32_t texture);
// Queues a request for this update; a request with key -2 is dropped.
void ui_draw_sprite(Ui& ui, const SpriteDraw& sprite);
// Queues ui_sprite's request for a texture with its place, blend, colour and alpha set and
// flags added, without building the request; nothing for a texture not listed.
void ui_draw_texture(Ui& ui, std::int32_t texture, float x, float y, std::int32_t blend, std::uint32_t colour,
                     float alpha, std::uint32_t flags);
// Queues the kept quads when they were kept under the Ui's present overlay and view, each
// pulse's alpha taken at the current clock (of a quad this file's functions queued, nothing
// else follows the clock); false, queuing nothing, when nothing fitting is kept.
bool ui_draw_kept_quads(Ui& ui, const KeptQuads& kept);
// Keeps the quads queued from the list's position first on, with the overlay and the view.
void ui_keep_quads(const Ui& ui, std::size_t first, KeptQuads& kept);
// Queues the request cut to the clip rectangle; an empty rectangle is the whole screen.
void ui_draw_sprite_clipped(Ui& ui, const SpriteDraw& sprite, float x0, float y0, float x1, float y1);
// The quad a request queues, before any clipping (key -2 included).
SpriteQuad ui_sprite_quad(const Ui& ui, const SpriteDraw& sprite);
// Cuts a quad to the clip rectangle as ui_draw_sprite_clipped does (an empty rectangle is the
// whole screen), the source moving by the cut over the request's scale (sx, sy, never 0);
// false when nothing of it is left to draw.
bool ui_clip_quad(SpriteQuad& quad, float sx, float sy, float x0, float y0, float x1, float y1);
// Queues one layout sprite row; a row naming no listed texture is dropped.
void ui_draw_layout_sprite(Ui& ui, const LayoutSprite& row);
// Queues the rows up to the first negative sprite or the end, skipping rows past the
// texture list.
void ui_draw_layout_sprites(Ui& ui, std::span<const LayoutSprite> rows);
// A global texture's size truncated to whole texels; 0 out of range.
std::int32_t ui_texture_width(const Ui& ui, std::int32_t texture);
std::int32_t ui_texture_height(const Ui& ui, std::int32_t texture);
// The rectangle a texture covers at (x, y) (its centre when centred); size 0 out of range.
SpriteRect ui_sprite_rect(const Ui& ui, std::int32_t texture, bool centred, float x, float y);
// The pulse's alpha for the pulse flags of `flags` at the Ui's clock.
float ui_pulse_alpha(const Ui& ui, std::uint32_t flags);
