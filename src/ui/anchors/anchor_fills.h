#pragma once

#include <vector>

#include "base/sprite_quad.h"
#include "render/view_params.h"
#include "ui/anchors/anchor_rule.h"

// How far the side fills reach past the frame for a view's extra half-width: x to 32 - F and
// 608 + F, y to 16 - G and 464 + G.
struct FillMargins {
    float horizontal = 0.0f; // F
    float vertical = 0.0f;   // G
};
FillMargins fill_margins(float widen);

// A blurred, enlarged, darkened copy of the quad that covers the widened screen, then the quad.
void fill_blur(const SpriteQuad& quad, const ViewParams& view, const AnchorRule& rule,
               std::vector<SpriteQuad>& out);
// The quad with its picture continued into the sides (inset, bands, split, edge fills).
void fill_extend(const SpriteQuad& quad, const ViewParams& view, const AnchorRule& rule,
                 std::vector<SpriteQuad>& out);
// One band or piece with the rules of its left and right sides (null: no fill there).
void fill_extend_quad(const SpriteQuad& quad, const ViewParams& view, const AnchorRule* left,
                      const AnchorRule* right, std::vector<SpriteQuad>& out);
// The fill from one edge (axis 0 horizontal, 1 vertical; side 0 toward smaller coordinates)
// out to the limit coordinate.
void fill_edge(const SpriteQuad& quad, int axis, int side, const AnchorRule& rule,
               std::vector<SpriteQuad>& out, float limit);
// out becomes source softened, with line values, and dimmed.
void fill_apply_soft(SpriteQuad& out, float softness, float dim, float line_period, float line_value,
                     const SpriteQuad& source);
