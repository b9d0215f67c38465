#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/sprite_quad.h"
#include "render/view_params.h"
#include "ui/anchors/anchor_rule.h"
#include "ui/anchors/anchor_screen.h"
#include "ui/pointer/sprite_rect.h"

struct Renderer;

// The screen of a front-end state: the first screen naming it whose show list holds an image
// of the draw list, else the first naming it without a show list; null when none.
const AnchorScreen* anchor_screen_find(const std::vector<AnchorScreen>& anchors, std::int32_t state,
                                       const std::vector<SpriteQuad>* draw_list);
// The kind of the first rule matching a sprite (image id or -1, key, {x, y, w, h}); a view's
// HUD rectangle (null: none) maps the test point into the one-view frame. Centre when nothing
// matches; matched, when given, receives the rule.
std::uint8_t anchor_rule_match(const AnchorScreen* screen, std::int32_t image, std::int32_t key,
                               const std::array<float, 4>& rect, const float* view_rect,
                               const AnchorRule** matched = nullptr);
// The anchored list built from the draw list: backdrop first, every quad placed by its rule,
// sequences renumbered. Overlay quads are placed by the overlay screen.
void anchors_place_frame(const AnchorScreen* screen, const Renderer& renderer,
                         const std::vector<SpriteQuad>& draw_list, std::vector<SpriteQuad>& anchored,
                         const AnchorScreen* overlay);
// How far a scrolling text's end at (x, y) moves: by the edge shift of a ticker-end rule.
float anchor_ticker_shift(const AnchorScreen* screen, const ViewParams& view, float x, float y);
// The pointer rectangle placed as the anchors place its image; out is filled and returned.
SpriteRect anchor_shift_rect(SpriteRect& out, const AnchorScreen* screen, const ViewParams& view,
                             const SpriteRect& source);

// The placed centre of a quad: its middle turned about its rotation point.
void anchor_placed_centre(const SpriteQuad& quad, float& rx, float& ry);
