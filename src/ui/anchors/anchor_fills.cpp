/*
 * Builds the extra quads that carry a picture beyond the 640 by 480 frame when the view is
 * widened. fill_extend trims a quad by the inset, cuts it into bands by source row and hands them
 * to fill_extend_quad, which may open a gap at a split and call itself for the pieces. There
 * fill_edge fills the sides first, and the resulting pieces then get top and bottom fills, so the
 * corners are covered as well. fill_blur is a separate path that puts an enlarged copy before the
 * quad. Output is appended, and fills go in ahead of the picture they belong to, so push order
 * matters.
 */
#include "ui/anchors/anchor_fills.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kFillSoft = kSpriteSmooth;
constexpr std::uint32_t kFillFlipU = kSpriteMirror;
constexpr std::uint32_t kFillFlipV = kSpriteFlip;
constexpr int kFillTilesMax = 512;
constexpr int kFillPatternColumns = 64;
constexpr int kFillPatternRows = 128;

// Scales the three low bytes and keeps the top byte as it is. With dim 0.5, 0xFF804020 becomes
// 0xFF402010. The clamp keeps a dim above 1 from spilling one channel into the next.
std::uint32_t fill_dim_colour(std::uint32_t colour, float dim)
{
    std::uint32_t out = colour & 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const float c = float((colour >> shift) & 0xFFu) * dim;
        out |= std::uint32_t(std::clamp(c, 0.0f, 255.0f)) << shift;
    }
    return out;
}

// A copy of the rule with a band row's fill settings.
AnchorRule fill_band_rule(const AnchorRule& rule, const FillRow& row)
{
    // Settings that a row does not carry, such as the inset, stay those of the rule. The rows are
    // dropped because the band has already been chosen.
    AnchorRule band = rule;
    band.rows.clear();
    band.fill_mode = row.fill_mode;
    band.fill_value = row.fill_value;
    band.split = row.split;
    band.soft = row.soft;
    band.dim = row.dim;
    band.feather = row.feather;
    band.pattern = row.pattern;
    band.lines = row.lines;
    return band;
}

// The part of quad from x0 to x1 with its u taken along x from u_left to u_right.
SpriteQuad fill_piece(const SpriteQuad& quad, float u_left, float u_right, float x0, float x1)
{
    SpriteQuad piece = quad;
    piece.x = x0;
    piece.w = x1 - x0;
    // Source coordinates follow the cut in proportion: with u 0 to 50 over a width of 100, the
    // piece from x 0 to 25 gets u 0 to 12.5. The quad's width must not be zero.
    piece.src_x0 = u_left + (u_right - u_left) * (x0 - quad.x) / quad.w;
    piece.src_x1 = u_left + (u_right - u_left) * (x1 - quad.x) / quad.w;
    piece.centre_x = piece.w * 0.5f;
    // The caller has already ordered u_left and u_right for a mirrored quad, so keeping the flag
    // would mirror the piece a second time.
    piece.flags &= ~kFillFlipU;
    return piece;
}

// Sets one axis of a fill quad: position, size and the source coordinates at its low and high end.
void fill_set_axis(SpriteQuad& q, int axis, float p0, float p1, float t0, float t1)
{
    if (axis == 0) {
        q.x = p0;
        q.w = p1 - p0;
        q.src_x0 = t0;
        q.src_x1 = t1;
        q.centre_x = q.w * 0.5f;
        q.flags &= ~kFillFlipU;
    } else {
        q.y = p0;
        q.h = p1 - p0;
        q.src_y0 = t0;
        q.src_y1 = t1;
        q.centre_y = q.h * 0.5f;
        q.flags &= ~kFillFlipV;
    }
}

void fill_append_soft(std::vector<SpriteQuad>& out, const SpriteQuad& q, const AnchorRule& rule)
{
    SpriteQuad soft;
    fill_apply_soft(soft, rule.soft, rule.dim, rule.lines[0], rule.lines[1], q);
    out.push_back(soft);
}

// The pattern cut from the picture laid over the gap, then the mirrored edge tile over it.
void fill_pattern(const SpriteQuad& quad, int side, const AnchorRule& rule, std::vector<SpriteQuad>& out,
                  float edge, float limit, float tile, float t_e, float t_f)
{
    const float pl = rule.pattern[0];
    const float pt = rule.pattern[1];
    const float pr = rule.pattern[2];
    const float pb = rule.pattern[3];
    const float period = rule.lines[0];
    const float quad_du = std::fabs(quad.src_x1 - quad.src_x0);
    const float quad_dv = std::fabs(quad.src_y1 - quad.src_y0);
    if (quad.w > 0.0f && quad.h > 0.0f && quad_dv > 0.0f) {
        float start = pt;
        float end = pb;
        if (period > 0.0f) {
            // Moves the start down to the first row with the same line phase as the quad's top.
            // The second fmod is needed because the first keeps the sign of its input: with src_y0
            // 10, pt 13 and period 4 it gives -3, then 1, so start is 14, a whole period from 10.
            const float k = std::fmod(std::fmod(quad.src_y0 - pt, period) + period, period);
            start = pt + k;
            // Keeps a whole number of periods, so rows laid one after another stay in phase. With
            // start 14, period 4 and pb 29 the end is 26.
            end = start + period * std::floor((pb - start) / period);
        }
        // Width of one pattern copy at the quad's own horizontal scale. The divisor is not zero,
        // since fill_edge returns before this when both source ends are equal.
        const float column = (pr - pl) * quad.w / quad_du;
        const float row_unit = quad.h / quad_dv;
        // Narrower columns could not cover the gap within the column limit, and the bouncing rows
        // below need at least two texel rows.
        if (column >= 1.0f && end - start >= 2.0f) {
            const float gap_lo = side == 1 ? edge : limit;
            const float gap_hi = side == 1 ? limit : edge;
            for (int c = 0; c < kFillPatternColumns; ++c) {
                // Columns step outward from the picture's edge on both sides, so the first one
                // past the limit ends the loop.
                float c0 = side == 1 ? edge + float(c) * column : edge - float(c + 1) * column;
                float c1 = c0 + column;
                if (c1 <= gap_lo || c0 >= gap_hi)
                    break;
                // Even columns run left u to right u from their low end, odd ones mirrored.
                const float u_lo = c % 2 == 0 ? pl : pr;
                const float u_hi = c % 2 == 0 ? pr : pl;
                const float cut0 = std::max(c0, gap_lo);
                const float cut1 = std::min(c1, gap_hi);
                // A column cut at the limit shows just the matching share of the pattern: if 10 of
                // 40 units remain on the right side, u runs a quarter of the way from u_lo to
                // u_hi.
                const float u0 = u_lo + (u_hi - u_lo) * (cut0 - c0) / column;
                const float u1 = u_lo + (u_hi - u_lo) * (cut1 - c0) / column;
                c0 = cut0;
                c1 = cut1;
                float y = quad.y;
                const float bottom = quad.y + quad.h;
                for (int r = 0; r < kFillPatternRows && y < bottom; ++r) {
                    float v0 = start;
                    float v1 = end;
                    // With a period of 2 or less the rows bounce instead of repeating, and skip
                    // the turning texel row so that it is not shown twice. For start 0 and end 10
                    // they run 0 to 10, then 9 to 0, then 1 to 10. Longer periods repeat start to
                    // end to keep the line phase.
                    if (period <= 2.0f && r > 0) {
                        v0 = r % 2 == 1 ? end - 1.0f : start + 1.0f;
                        v1 = r % 2 == 1 ? start : end;
                    }
                    const float texels = std::fabs(v1 - v0);
                    if (texels < 1.0f)
                        break;
                    float height = texels * row_unit;
                    // The last row is cut at the quad's bottom and its source range shortened by
                    // the same share, so the texel scale stays even.
                    if (y + height > bottom) {
                        v1 = v0 + (v1 - v0) * (bottom - y) / height;
                        height = bottom - y;
                    }
                    SpriteQuad g = quad;
                    g.flags &= ~(kFillFlipU | kFillFlipV);
                    g.x = c0;
                    g.w = c1 - c0;
                    g.y = y;
                    g.h = height;
                    g.src_x0 = u0;
                    g.src_x1 = u1;
                    g.src_y0 = v0;
                    g.src_y1 = v1;
                    g.centre_x = g.w * 0.5f;
                    g.centre_y = g.h * 0.5f;
                    fill_append_soft(out, g, rule);
                    y += height;
                }
            }
        }
    }
    // The tile starts at the edge with the edge's own source coordinate and runs back into the
    // picture, so the two meet without a jump.
    SpriteQuad t = quad;
    if (side == 1)
        fill_set_axis(t, 0, edge, edge + tile, t_e, t_f);
    else
        fill_set_axis(t, 0, edge - tile, edge, t_f, t_e);
    SpriteQuad soft;
    fill_apply_soft(soft, rule.soft, rule.dim, rule.lines[0], rule.lines[1], t);
    (side == 1 ? soft.edge_right : soft.edge_left) = 0.0f;
    out.push_back(soft);
}

} // namespace

FillMargins fill_margins(float widen)
{
    // Horizontally the two formulas meet at widen 32, where both give 65. Vertically the reach
    // stops at 17, so y fills end at -1 and 481 at most. A widen of 20 gives 41 and 17, so the x
    // fills run out to -9 and 649.
    FillMargins m;
    m.horizontal = widen > 32.0f ? widen + 33.0f : 2.0f * widen + 1.0f;
    m.vertical = widen > 16.0f ? 17.0f : widen + 1.0f;
    return m;
}

void fill_apply_soft(SpriteQuad& out, float softness, float dim, float line_period, float line_value,
                     const SpriteQuad& source)
{
    out = source;
    // Line values take effect only together with softness, and they replace the smooth flag rather
    // than add to it. A softness of 0 leaves the source's own settings in place.
    if (softness > 0.0f) {
        out.softness = softness;
        if (line_period > 0.0f || line_value > 0.0f) {
            out.line_period = line_period;
            out.line_value = line_value;
        } else {
            out.flags |= kFillSoft;
        }
    }
    // A dim of 1 or more leaves the colour untouched, so this can darken but not brighten.
    if (dim < 1.0f)
        out.color = fill_dim_colour(out.color, dim);
}

void fill_blur(const SpriteQuad& quad, const ViewParams& view, const AnchorRule& rule,
               std::vector<SpriteQuad>& out)
{
    const float widen = view.widen;
    if (widen > 0.0f && quad.w > 0.0f && quad.h > 0.0f) {
        float f = 0.0f;
        // f and e follow the same reach as fill_margins: the copy must span 576 plus twice the
        // horizontal margin, and 448 plus twice the vertical one, which is 482 once widen passes
        // 16.
        float e = 482.0f;
        if (widen > 32.0f) {
            f = widen + 33.0f;
        } else {
            f = 2.0f * widen + 1.0f;
            if (widen <= 16.0f)
                e = 2.0f * (widen + 1.0f) + 448.0f;
        }
        // The larger ratio covers both directions while keeping the picture's proportions. For a
        // 640 by 480 quad and widen 20 the ratios are about 1.004 and 1.028, so the copy is 658 by
        // 493.5, centred on the frame.
        const float s = std::max(e / quad.h, (576.0f + 2.0f * f) / quad.w);
        SpriteQuad copy = quad;
        copy.w = s * quad.w;
        copy.h = s * quad.h;
        copy.x = 320.0f - copy.w * 0.5f;
        copy.y = 240.0f - copy.h * 0.5f;
        copy.centre_x = copy.w * 0.5f;
        copy.centre_y = copy.h * 0.5f;
        copy.flags |= kFillSoft;
        copy.anchor_mode = 4;
        copy.softness = rule.blur_radius;
        copy.color = fill_dim_colour(copy.color, rule.blur_dim);
        // The copy goes in before the sharp quad, which follows even when no copy was made.
        out.push_back(copy);
    }
    out.push_back(quad);
}

void fill_extend(const SpriteQuad& source, const ViewParams& view, const AnchorRule& rule,
                 std::vector<SpriteQuad>& out)
{
    SpriteQuad quad = source;
    const float n = rule.inset;
    if (n > 0.0f && view.widen > 0.0f && quad.angle == 0.0f && quad.w > 0.0f && quad.h > 0.0f &&
        (quad.flags & (kFillFlipU | kFillFlipV)) == 0) {
        // Cuts the frame's border off the picture, half as much vertically as horizontally: an
        // inset of 16 keeps x 16 to 624 and y 8 to 472. A quad with nothing inside that area
        // produces no output.
        const float x0 = std::max(n, quad.x);
        const float x1 = std::min(640.0f - n, quad.x + quad.w);
        const float y0 = std::max(n * 0.5f, quad.y);
        const float y1 = std::min(480.0f - n * 0.5f, quad.y + quad.h);
        if (x1 <= x0 || y1 <= y0)
            return;
        const float du = quad.src_x1 - quad.src_x0;
        const float dv = quad.src_y1 - quad.src_y0;
        const float u0 = quad.src_x0;
        const float v0 = quad.src_y0;
        // The source range must be worked out before x, y, w and h are overwritten, because the
        // shares are measured against the old rectangle.
        quad.src_x0 = u0 + du * (x0 - quad.x) / quad.w;
        quad.src_x1 = u0 + du * (x1 - quad.x) / quad.w;
        quad.src_y0 = v0 + dv * (y0 - quad.y) / quad.h;
        quad.src_y1 = v0 + dv * (y1 - quad.y) / quad.h;
        quad.x = x0;
        quad.y = y0;
        quad.w = x1 - x0;
        quad.h = y1 - y0;
        quad.centre_x = quad.w * 0.5f;
        quad.centre_y = quad.h * 0.5f;
    }
    const float top = quad.src_y0;
    const float bottom = quad.src_y1;
    // Without usable rows the whole quad takes the rule on both sides. Turned or flipped quads
    // also go this way, since source rows could not be mapped to bands by the plain formula below.
    if (rule.rows.empty() || quad.angle != 0.0f || top == bottom || (quad.flags & kFillFlipV) != 0) {
        fill_extend_quad(quad, view, &rule, &rule, out);
        return;
    }
    // Cuts at every row end that lies strictly inside the quad. For v 0 to 480 and a row from 100
    // to 200 the bounds are 0, 100, 200 and 480, giving three bands. No band then straddles a
    // row's end, and removing duplicates avoids bands of no height.
    std::vector<float> bounds = {top, bottom};
    const float lo = std::min(top, bottom);
    const float hi = std::max(top, bottom);
    for (const FillRow& row : rule.rows) {
        for (const float v : {row.v_from, row.v_to}) {
            if (v > lo && v < hi)
                bounds.push_back(v);
        }
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        const float a = bounds[i];
        const float b = bounds[i + 1];
        SpriteQuad band = quad;
        band.src_y0 = a;
        band.src_y1 = b;
        band.y = quad.y + (a - top) * quad.h / (bottom - top);
        band.h = (b - a) * quad.h / (bottom - top);
        band.centre_y = band.h * 0.5f;
        const FillRow* left = nullptr;
        const FillRow* right = nullptr;
        for (const FillRow& row : rule.rows) {
            if (!(row.v_from <= a && b <= row.v_to))
                continue;
            // The first matching row wins for each side, so the order of rows matters; side -1
            // serves both. A side without a row stays null and gets no fill, even if the rule
            // itself has fill settings.
            if (left == nullptr && (row.side == -1 || row.side == 0))
                left = &row;
            if (right == nullptr && (row.side == -1 || row.side == 1))
                right = &row;
        }
        AnchorRule left_rule;
        AnchorRule right_rule;
        if (left != nullptr)
            left_rule = fill_band_rule(rule, *left);
        if (right != nullptr)
            right_rule = fill_band_rule(rule, *right);
        fill_extend_quad(band, view, left != nullptr ? &left_rule : nullptr,
                         right != nullptr ? &right_rule : nullptr, out);
    }
}

void fill_extend_quad(const SpriteQuad& quad, const ViewParams& view, const AnchorRule* left,
                      const AnchorRule* right, std::vector<SpriteQuad>& out)
{
    // The left rule decides on the split when there is one, and later also serves the middle part
    // of the quad.
    const AnchorRule* first = left != nullptr ? left : right;
    const float widen = view.widen;
    const float shift = view.hud_shift;
    if (first != nullptr && first->split >= 0.0f) {
        const float u = first->split;
        // Screen x at which the source reaches the split. The test for equal ends avoids a
        // division by zero.
        const float split_x = quad.src_x1 == quad.src_x0
                                  ? -1.0f
                                  : (u - quad.src_x0) * quad.w / (quad.src_x1 - quad.src_x0) + quad.x;
        if (shift > 0.0f && quad.angle == 0.0f && (quad.flags & kFillFlipU) == 0 && quad.x < split_x &&
            split_x < quad.x + quad.w) {
            // The pieces are not cut again: their rules have no split.
            AnchorRule gap_rule = *first;
            gap_rule.fill_mode = kFillClamp;
            gap_rule.split = -1.0f;
            SpriteQuad gap = quad;
            gap.src_x0 = u + 0.5f;
            gap.src_x1 = u + 0.5f;
            // The gap reaches one unit under each half to hide the seam. With the split at x 320
            // and a shift of 50 it covers 269 to 371, while the halves end at 270 and begin at
            // 370. It is emitted first so that they come after it. Its two u values are equal, so
            // fill_edge adds nothing sideways and only top and bottom fills apply.
            gap.x = split_x - shift - 1.0f;
            gap.w = 2.0f * shift + 2.0f;
            gap.centre_x = gap.w * 0.5f;
            gap.flags &= ~kFillFlipU;
            fill_extend_quad(gap, view, &gap_rule, &gap_rule, out);

            AnchorRule left_rule;
            if (left != nullptr) {
                left_rule = *left;
                left_rule.split = -1.0f;
            }
            SpriteQuad left_piece = quad;
            left_piece.x = quad.x - shift;
            left_piece.w = split_x - quad.x;
            left_piece.src_x1 = u;
            left_piece.centre_x = left_piece.w * 0.5f;
            left_piece.flags &= ~kFillFlipU;
            // The side facing the gap gets a null rule, so no edge fill is laid into it.
            fill_extend_quad(left_piece, view, left != nullptr ? &left_rule : nullptr, nullptr, out);

            AnchorRule right_rule;
            if (right != nullptr) {
                right_rule = *right;
                right_rule.split = -1.0f;
            }
            SpriteQuad right_piece = quad;
            right_piece.x = split_x + shift;
            right_piece.w = quad.x + quad.w - split_x;
            right_piece.src_x0 = u;
            right_piece.centre_x = right_piece.w * 0.5f;
            right_piece.flags &= ~kFillFlipU;
            fill_extend_quad(right_piece, view, nullptr, right != nullptr ? &right_rule : nullptr, out);
            return;
        }
    }
    if (quad.angle != 0.0f || first == nullptr) {
        out.push_back(quad);
        return;
    }

    const FillMargins margins = fill_margins(widen);
    std::vector<SpriteQuad> local;
    // Only a quad that reaches within 2 units of the frame's inner borders, 32 and 608, is
    // continued sideways; one that ends further in keeps its plain edge.
    const bool left_fill = left != nullptr && quad.x <= 34.0f;
    const bool right_fill = right != nullptr && quad.x + quad.w >= 606.0f;
    if (left_fill)
        fill_edge(quad, 0, 0, *left, local, 32.0f - margins.horizontal);
    if (right_fill)
        fill_edge(quad, 0, 1, *right, local, 608.0f + margins.horizontal);

    // Feathering needs softness, since it overlaps a softened strip with a sharp one.
    const bool left_feather = left_fill && widen > 0.0f && left->feather > 0.0f && left->soft > 0.0f;
    const bool right_feather = right_fill && widen > 0.0f && right->feather > 0.0f && right->soft > 0.0f;
    if (!left_feather && !right_feather) {
        local.push_back(quad);
    } else {
        const bool flipped = (quad.flags & kFillFlipU) != 0;
        const float u_left = flipped ? quad.src_x1 : quad.src_x0;
        const float u_right = flipped ? quad.src_x0 : quad.src_x1;
        const float x0 = quad.x;
        const float x1 = quad.x + quad.w;
        // A strip takes at most a quarter of the width, so two of them still leave half for the
        // middle piece.
        const float left_w = left_feather ? std::min(left->feather, quad.w / 4.0f) : 0.0f;
        const float right_w = right_feather ? std::min(right->feather, quad.w / 4.0f) : 0.0f;
        const SpriteQuad left_strip = fill_piece(quad, u_left, u_right, x0, x0 + left_w);
        const SpriteQuad right_strip = fill_piece(quad, u_left, u_right, x1 - right_w, x1);
        if (left_feather)
            fill_append_soft(local, left_strip, *left);
        if (right_feather)
            fill_append_soft(local, right_strip, *right);
        local.push_back(fill_piece(quad, u_left, u_right, x0 + left_w, x1 - right_w));
        // The sharp strip comes after its softened copy and has edge value 0 on the outer side,
        // towards the soft fill.
        if (left_feather) {
            local.push_back(left_strip);
            local.back().edge_left = 0.0f;
        }
        if (right_feather) {
            local.push_back(right_strip);
            local.back().edge_right = 0.0f;
        }
    }

    // Side fills pass through here as well, which is what fills the corners. A piece beyond the
    // quad uses that side's rule, with half a unit of tolerance for rounding, and vertical fills
    // are emitted before the piece itself.
    for (const SpriteQuad& piece : local) {
        const AnchorRule* rule = first;
        if (piece.x + piece.w <= quad.x + 0.5f)
            rule = left;
        else if (piece.x >= quad.x + quad.w - 0.5f)
            rule = right;
        if (rule != nullptr && quad.angle == 0.0f && widen > 0.0f) {
            if (piece.y <= 17.0f)
                fill_edge(piece, 1, 0, *rule, out, 16.0f - margins.vertical);
            if (piece.y + piece.h >= 463.0f)
                fill_edge(piece, 1, 1, *rule, out, 464.0f + margins.vertical);
        }
        out.push_back(piece);
    }
}

void fill_edge(const SpriteQuad& quad, int axis, int side, const AnchorRule& rule,
               std::vector<SpriteQuad>& out, float limit)
{
    // Rounds away from the picture, so no fraction of a unit stays uncovered at the limit.
    limit = side == 0 ? std::floor(limit) : std::ceil(limit);
    const float p = axis == 0 ? quad.x : quad.y;
    const float z = axis == 0 ? quad.w : quad.h;
    float t_low = axis == 0 ? quad.src_x0 : quad.src_y0;
    float t_high = axis == 0 ? quad.src_x1 : quad.src_y1;
    // After the swap t_low belongs to the smaller screen coordinate, whether or not the quad is
    // mirrored.
    if ((quad.flags & (axis == 0 ? kFillFlipU : kFillFlipV)) != 0)
        std::swap(t_low, t_high);
    // Leaves early so that r below is neither divided by zero nor zero itself.
    if (z <= 0.0f || t_low == t_high)
        return;
    const float r = (t_high - t_low) / z;
    const float edge = side == 1 ? p + z : p;
    const float gap = side == 1 ? limit - edge : edge - limit;
    const float t_e = side == 1 ? t_high : t_low;
    // Change in source coordinate per screen unit going from the edge into the picture, which is
    // why the sign turns on the high side.
    const float d = side == 1 ? -r : r;
    if (gap <= 0.0f)
        return;
    if (rule.fill_mode == kFillClamp) {
        // The centre of the edge texel, stretched over the gap.
        const float t = d > 0.0f ? t_e + 0.5f : t_e - 0.5f;
        SpriteQuad q = quad;
        if (side == 1)
            fill_set_axis(q, axis, edge, limit, t, t);
        else
            fill_set_axis(q, axis, limit, edge, t, t);
        fill_append_soft(out, q, rule);
        return;
    }
    // fill_value counts texels, converted here to screen units and held to the quad's own size. At
    // half a texel per unit, 16 texels make a tile of 32 units. The lower bound of 1 keeps the
    // tile count finite.
    float tile = std::round(std::min(z, rule.fill_value / std::fabs(r)));
    if (!(tile > 1.0f))
        tile = 1.0f;
    const float t_f = t_e + d * tile;
    if (axis == 0 && rule.pattern[2] > rule.pattern[0]) {
        fill_pattern(quad, side, rule, out, edge, limit, tile, t_e, t_f);
        return;
    }
    // Tiles are not cut at the limit: a gap of 41 with tiles of 16 takes three and passes it by 7.
    // The cap is compared as a float, before the conversion to int could overflow.
    const float count = std::ceil(gap / tile);
    if (count < 1.0f)
        return;
    const int tiles = count > float(kFillTilesMax) ? kFillTilesMax : int(count);
    for (int i = 0; i < tiles; ++i) {
        // Outside kFillTile the first tile is mirrored and then every second one, so neighbours
        // meet at the same source coordinate. A plain tile runs in the picture's own direction.
        const bool plain = rule.fill_mode == kFillTile || i % 2 == 1;
        SpriteQuad q = quad;
        if (side == 1) {
            const float p0 = edge + float(i) * tile;
            if (plain)
                fill_set_axis(q, axis, p0, p0 + tile, t_f, t_e);
            else
                fill_set_axis(q, axis, p0, p0 + tile, t_e, t_f);
        } else {
            const float p0 = edge - float(i + 1) * tile;
            if (plain)
                fill_set_axis(q, axis, p0, p0 + tile, t_e, t_f);
            else
                fill_set_axis(q, axis, p0, p0 + tile, t_f, t_e);
        }
        fill_append_soft(out, q, rule);
    }
}
