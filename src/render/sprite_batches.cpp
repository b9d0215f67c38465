/*
 * Turns the frame's sprite records into sorted triangles, cuts those into batches, and works out
 * where each batch may draw. The build sorts record indices by layer and sequence, writes six
 * vertices per visible sprite, and extends the last batch while the draw state stays the same.
 * Vertex positions are relative to a widened area, and sprite_batch_clip places that same area on
 * the target as the viewport. Both take the area from sprite_widening, so a change to the widening
 * or the choice of frame on one side must be matched on the other.
 */
#include "render/sprite_batches.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "render/sprite_batch.h"
#include "render/sprite_batcher.h"
#include "render/sprite_vertex.h"

namespace {

constexpr float kSpriteSafeArea[4] = {32.0f, 16.0f, 576.0f, 448.0f};
constexpr float kWholeFrame[4] = {0.0f, 0.0f, 640.0f, 480.0f};

// Bands are 0..8, then 9..4095 together with 32768 and above, then 4096..32766, then 32767 alone.
// A negative layer cast to unsigned is a huge number and so falls in band 1.
int layer_band(std::uint32_t layer)
{
    if (layer <= 8)
        return 0;
    if (layer == 32767)
        return 3;
    if (layer >= 4096 && layer < 32767)
        return 2;
    return 1;
}

// The colour's alpha byte times alpha, truncated and kept to its low byte; what cannot be an
// integer (NaN, far out of range) counts as 0.
std::uint32_t scaled_alpha(std::uint32_t colour, float alpha)
{
    // Alpha byte 128 at 0.5 gives 64. Results above 255 wrap instead of clamping: 255 at 2.0 is
    // 510, which becomes 254, and 128 at 2.0 is 256, which becomes 0.
    const double value = std::trunc(double(colour >> 24) * double(alpha));
    // Written as a negated less-than so that NaN fails it too. The bound is well inside 64 bits,
    // which keeps the cast below defined.
    if (!(std::fabs(value) < 9.0e15))
        return 0;
    return std::uint32_t(std::int64_t(value) & 0xFF);
}

// A 32-bit rank whose unsigned order is the draw order of layers: the bands in turn, each
// band's layers ascending (band 1 is 9..4095 and then 32768 and above).
std::uint32_t layer_rank(std::uint32_t layer)
{
    if (layer < 4096)
        return layer;
    if (layer == 32767)
        return 0xFFFFFFFFu;
    // Packs band 2 right under the top rank: 4096 gives 0xFFFF9000 and 32766 gives 0xFFFFFFFE. The
    // highest rank of band 1, from layer 0xFFFFFFFF, is 0xFFFF8FFF, so the two meet without
    // overlapping.
    if (layer < 32767)
        return 0xFFFFFFFFu - 28671u + (layer - 4096u);
    return layer - 32768u + 4096u;
}

// The record's place in the draw order as one unsigned key: the layer's rank (all of the top
// layer alike), then the sequence with its sign turned into order.
std::uint64_t draw_order_key(const SpriteQuad& quad)
{
    const std::uint64_t rank = layer_rank(std::uint32_t(quad.blend));
    // Flipping the sign bit makes negative numbers sort first: -1 becomes 0x7FFFFFFF and 0 becomes
    // 0x80000000.
    return rank << 32 | (std::uint32_t(quad.sequence) ^ 0x80000000u);
}

struct Corner {
    float x;
    float y;
    float u;
    float v;
    float a;
};

} // namespace

void sprite_draw_sort(const std::vector<SpriteRecord>& records, std::vector<std::uint32_t>& order,
                      std::vector<std::uint64_t>& scratch)
{
    // A least-significant-digit radix sort of (key, index) pairs, stable as the draw order
    // asks; a byte that every key shares is skipped, so a frame of few layers sorts in few passes.
    const std::size_t n = records.size();
    // Each vector is used as two halves of n, and a pass reads one half and writes the other.
    order.resize(2 * n);
    scratch.resize(2 * n);
    std::uint64_t* keys = scratch.data();
    std::uint64_t* keys_out = scratch.data() + n;
    std::uint32_t* index = order.data();
    std::uint32_t* index_out = order.data() + n;
    std::uint64_t all_or = 0;
    std::uint64_t all_and = ~std::uint64_t(0);
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = draw_order_key(records[i].quad);
        index[i] = std::uint32_t(i);
        all_or |= keys[i];
        all_and &= keys[i];
    }
    // A bit is set here when the keys disagree on it: keys 5 and 7 give 7 ^ 5 = 2, so only the
    // lowest byte needs a pass.
    const std::uint64_t varying = all_or ^ all_and;
    for (int shift = 0; shift < 64; shift += 8) {
        if (((varying >> shift) & 0xFF) == 0)
            continue;
        std::size_t start[256] = {};
        for (std::size_t i = 0; i < n; ++i)
            ++start[(keys[i] >> shift) & 0xFF];
        std::size_t total = 0;
        // Turns the counts into the first output slot of each byte value: counts 3, 0, 2 become 0,
        // 3, 3.
        for (std::size_t& bucket : start) {
            const std::size_t count = bucket;
            bucket = total;
            total += count;
        }
        // Going forward through the input keeps equal bytes in their earlier order, and the later
        // passes rely on that.
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t to = start[(keys[i] >> shift) & 0xFF]++;
            keys_out[to] = keys[i];
            index_out[to] = index[i];
        }
        std::swap(keys, keys_out);
        std::swap(index, index_out);
    }
    // After an odd number of passes the result lies in the upper half and must move down before
    // the vector is cut to n.
    if (index != order.data())
        std::copy(index, index + n, order.data());
    order.resize(n);
}

std::int32_t sprite_kind(std::uint32_t layer)
{
    static constexpr std::int32_t kinds[4] = {0, 12, 14, 15};
    return kinds[layer_band(layer)];
}

// The pairwise form of the order that draw_order_key encodes; the two must agree, so change them
// together.
bool sprite_draw_order_less(const SpriteRecord& a, const SpriteRecord& b)
{
    const std::uint32_t la = std::uint32_t(a.quad.blend);
    const std::uint32_t lb = std::uint32_t(b.quad.blend);
    const int ba = layer_band(la);
    const int bb = layer_band(lb);
    if (ba != bb)
        return ba < bb;
    if (ba != 3 && la != lb)
        return la < lb;
    return a.quad.sequence < b.quad.sequence;
}

// Finds how far the drawing area grows beyond a 4:3 frame, in 640 x 480 units. At 1280 x 720 with
// widen_w 640 the scale s is 1.5 and extra is (1280 - 960) * 0.5 / 1.5 = 106.67 per side. That
// gives fx 138.67, fy 16 and gh 32, so the 576 x 448 safe area becomes 853.33 x 480, the whole
// target. With fit_43 the defaults are returned.
SpriteWidening sprite_widening(float width, float height, float widen_w, bool fit_43)
{
    SpriteWidening out;
    if (fit_43)
        return out;
    const float s = std::min(height / 480.0f, width / 640.0f);
    const float extra = (width * widen_w / 640.0f - widen_w * s) * 0.5f / s;
    out.extra = extra;
    if (extra <= 0.0f) {
        out.extra = 0.0f;
    } else if (extra <= 16.0f) {
        out.fx = 2.0f * extra;
        out.fy = extra;
        out.gh = 2.0f * extra;
    } else if (extra <= 32.0f) {
        out.fx = 2.0f * extra;
        out.fy = 16.0f;
        out.gh = 32.0f;
    } else {
        // The branches join without a jump: at extra 32 both this and the one before give fx 64,
        // and at 16 the first two agree on fy 16 and gh 32.
        out.fx = extra + 32.0f;
        out.fy = 16.0f;
        out.gh = 32.0f;
    }
    return out;
}

// The vertices pointer must have room for kMaxVertices, as nothing smaller is checked for.
void sprite_batches_build(SpriteBatcher& batcher, std::int32_t width, std::int32_t height, bool fit_43,
                          SpriteVertex* vertices)
{
    batcher.batches.clear();
    sprite_draw_sort(batcher.records, batcher.order, batcher.sort_keys);
    const std::vector<std::uint32_t>& order = batcher.order;
    const std::vector<SpriteRecord>& records = batcher.records;

    const float w_px = float(std::max(width, 1));
    const float h_px = float(std::max(height, 1));
    std::int32_t next = 0;
    constexpr std::size_t kAhead = 8; // records come in draw order, not memory order
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (at + kAhead < order.size())
            __builtin_prefetch(&records[order[at + kAhead]]);
        const SpriteRecord& record = records[order[at]];
        const SpriteQuad& q = record.quad;
        const std::int32_t kind = sprite_kind(std::uint32_t(q.blend));
        const bool full = (q.flags & kSpriteFullWindow) != 0;
        const float* frame = kind == 15 ? kWholeFrame : kSpriteSafeArea;
        const float* widen = nullptr;
        std::int32_t view = -1;
        // A view counts only for kinds 0 and 12, when not full window and in range. Otherwise the
        // sprite falls back to the fixed frame and view -1.
        if ((kind == 0 || kind == 12) && !full && q.view >= 0 && q.view < batcher.view_count) {
            view = q.view;
            frame = batcher.view_rects[view];
            widen = batcher.widen_rects[view];
        }
        const std::uint32_t alpha = scaled_alpha(q.color, q.alpha);
        // An invisible sprite takes no vertex space and does not split the batch around it.
        if (alpha == 0)
            continue;

        const SpriteWidening grow = sprite_widening(w_px, h_px, widen != nullptr ? widen[2] : 640.0f, fit_43);
        // The area's size, and the offset of the frame's corner inside it. A full-window sprite
        // uses the plain 640 x 480 frame, which its clip stretches over the target.
        float area_w = frame[2] + 2.0f * grow.fx;
        float area_h = frame[3] + grow.gh;
        float offset_x = grow.fx;
        float offset_y = grow.fy;
        if (full) {
            area_w = 640.0f;
            area_h = 480.0f;
            offset_x = frame[0];
            offset_y = frame[1];
        }
        const bool smooth = (q.flags & kSpriteSmooth) != 0;
        // Without smoothing the position snaps down to a whole unit, so 10.7 becomes 10 and -0.5
        // becomes -1.
        const float x = smooth ? q.x : std::floor(q.x);
        const float y = smooth ? q.y : std::floor(q.y);
        // Position (32, 16) stands for the frame's top-left corner, so that much is taken off
        // before the corner's offset is added.
        const float left = x - 32.0f + offset_x;
        const float top = y - 16.0f + offset_y;
        const float right = left + q.w;
        const float bottom = top + q.h;
        const float px = left + q.centre_x;
        const float py = top + q.centre_y;

        const bool pixel_size = (q.flags & kSpritePixelSize) != 0;
        // The source rectangle is given either in the texture's real pixels or in the sheet's
        // nominal size, and must be divided by the matching one.
        const float tex_w = pixel_size ? float(record.tex_px_w) : q.sheet_w;
        const float tex_h = pixel_size ? float(record.tex_px_h) : q.sheet_h;
        float u0 = q.src_x0 / tex_w;
        float u1 = q.src_x1 / tex_w;
        float v0 = q.src_y0 / tex_h;
        float v1 = q.src_y1 / tex_h;
        if ((q.flags & kSpriteMirror) != 0)
            std::swap(u0, u1);
        if ((q.flags & kSpriteFlip) != 0)
            std::swap(v0, v1);

        const float a = float(alpha) / 255.0f;
        // Clockwise from the top left. The two edge factors scale alpha only, so unequal ones fade
        // the sprite from side to side.
        const Corner corners[4] = {{left, top, u0, v0, a * q.edge_left},
                                   {right, top, u1, v0, a * q.edge_right},
                                   {right, bottom, u1, v1, a * q.edge_right},
                                   {left, bottom, u0, v1, a * q.edge_left}};
        const float c = q.angle == 0.0f ? 1.0f : std::cos(q.angle);
        const float s = q.angle == 0.0f ? 0.0f : std::sin(q.angle);
        // Maps 0 to -1 and area_w - 1 to 1, then half a unit is added below. For a width of 640,
        // kx is 319.5 and the added 1/640 is half of the 2/640 that one unit spans.
        const float kx = area_w * 0.5f - 0.5f;
        const float ky = area_h * 0.5f - 0.5f;
        SpriteVertex out[4];
        for (int i = 0; i < 4; ++i) {
            const float dx = corners[i].x - px;
            const float dy = corners[i].y - py;
            // Turns the corner about the sprite's centre point. With y pointing down, a positive
            // angle turns clockwise on screen.
            const float rx = c * dx - s * dy + px;
            const float ry = s * dx + c * dy + py;
            SpriteVertex& v = out[i];
            v.x = (rx - kx) / kx + 1.0f / area_w;
            v.y = (ry - ky) / ky + 1.0f / area_h;
            v.u = corners[i].u;
            v.v = corners[i].v;
            v.r = float((q.color >> 16) & 0xFF) / 255.0f;
            v.g = float((q.color >> 8) & 0xFF) / 255.0f;
            v.b = float(q.color & 0xFF) / 255.0f;
            v.a = corners[i].a;
            v.mode = (q.flags & kSpriteModeZero) != 0 ? 0.0f : 1.0f;
            // Softness is turned into a fraction of the texture's width: 8 on a 64-wide texture is
            // 0.125. Zero or less switches it off.
            v.param_a = q.softness > 0.0f ? (tex_w >= 1.0f ? q.softness / tex_w : q.softness) : 0.0f;
            v.param_c = q.line_value / std::max(1.0f, tex_w);
            v.param_b = q.line_period / std::max(1.0f, tex_h);
        }
        static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i)
            vertices[next + i] = out[kTriangles[i]];

        SpriteBatch key;
        key.kind = kind;
        key.view = view;
        key.full_window = full ? 1 : 0;
        key.anchor = q.anchor_mode == 0 ? 1 : q.anchor_mode;
        key.texture = record.texture;
        key.smooth = smooth ? 1 : 0;
        SpriteBatch* last = batcher.batches.empty() ? nullptr : &batcher.batches.back();
        // Compared field by field because SpriteBatch's own equality also covers the vertex range.
        // Only the last batch is a candidate, since joining an earlier one would change the draw
        // order.
        if (last != nullptr && last->kind == key.kind && last->view == key.view &&
            last->full_window == key.full_window && last->anchor == key.anchor &&
            last->texture == key.texture && last->smooth == key.smooth) {
            last->vertex_count += 6;
        } else {
            key.first_vertex = next;
            key.vertex_count = 6;
            batcher.batches.push_back(key);
        }
        next += 6;
        // The buffer is full after 98,304 / 6 = 16,384 sprites. Those left out are the end of the
        // draw order, so the topmost ones go first.
        if (next > SpriteBatcher::kMaxVertices - 1)
            break;
    }
}

// Full-window batches get the whole target. For the rest the viewport is the widened area in
// pixels and the scissor is a rectangle chosen by the anchor.
SpriteClip sprite_batch_clip(const SpriteBatcher& batcher, const SpriteBatch& batch, float width,
                             float height, bool fit_43, std::int32_t hud_width, float ox, float oy)
{
    const float w = width;
    const float h = height;
    SpriteClip out;
    out.viewport[2] = w;
    out.viewport[3] = h;
    out.scissor[2] = std::int32_t(w);
    out.scissor[3] = std::int32_t(h);
    if (batch.full_window != 0)
        return out;
    const bool in_view = batch.view >= 0 && batch.view < batcher.view_count;
    const float* r =
        in_view ? batcher.view_rects[batch.view] : (batch.kind == 15 ? kWholeFrame : kSpriteSafeArea);
    const float* widen = in_view ? batcher.widen_rects[batch.view] : nullptr;
    const SpriteWidening grow = sprite_widening(w, h, widen != nullptr ? widen[2] : 640.0f, fit_43);
    const float centre = widen != nullptr ? widen[0] + widen[2] / 2.0f : 320.0f;
    const float s = std::min(h / 480.0f, w / 640.0f);
    // Places the scaled frame so that the centre keeps its share of the target's width. At 1280 x
    // 720 with centre 320 this is 640 - 480 = 160, and the safe area's viewport starts at 1.5 *
    // (32 - 138.67) + 160 = 0.
    const float x0 = w * centre / 640.0f - centre * s;
    const float y0 = (h - 480.0f * s) / 2.0f;
    out.viewport[0] = s * (r[0] - grow.fx) + x0;
    out.viewport[1] = s * (r[1] - grow.fy) + y0;
    out.viewport[2] = s * (r[2] + 2.0f * grow.fx);
    out.viewport[3] = s * (r[3] + grow.gh);

    // The HUD width is the percentage of the extra width to use: 50 of an extra 106.67 shifts the
    // cut by 53.33 units.
    const float p = float(std::clamp(hud_width, 0, 100)) * grow.extra / 100.0f;
    float cut[4] = {r[0] + ox, r[1] + oy, r[2], r[3]};
    // Anchor 4 opens the scissor to the whole widened area and ignores the frame offset. Anchors 2
    // and 3 slide it left or right without resizing it, and the viewport stays where it is.
    if (batch.anchor == 4) {
        cut[0] = r[0] - grow.fx;
        cut[1] = r[1] - grow.fy;
        cut[2] = r[2] + 2.0f * grow.fx;
        cut[3] = r[3] + grow.gh;
    } else if (batch.anchor == 2) {
        cut[0] -= p;
    } else if (batch.anchor == 3) {
        cut[0] += p;
    }
    // Rounded outwards so that partly covered pixels are kept, then held inside the target because
    // Vulkan rejects negative scissor offsets. Using left and top as the lower bounds below keeps
    // the size from going negative.
    const float left = std::clamp(std::floor(s * cut[0] + x0), 0.0f, w);
    const float top = std::clamp(std::floor(s * cut[1] + y0), 0.0f, h);
    const float right = std::clamp(std::ceil(s * (cut[0] + cut[2]) + x0), left, w);
    const float bottom = std::clamp(std::ceil(s * (cut[1] + cut[3]) + y0), top, h);
    out.scissor[0] = std::int32_t(left);
    out.scissor[1] = std::int32_t(top);
    out.scissor[2] = std::int32_t(right - left);
    out.scissor[3] = std::int32_t(bottom - top);
    return out;
}

TextureSetKey sprite_texture_key(const SpriteBatch& batch)
{
    TextureSetKey key{};
    // An untextured batch uses texture 0. The last field is 0 for smooth and 1 otherwise.
    key[0] = {batch.texture == -1 ? 0 : batch.texture, 0, 0, std::uint8_t(batch.smooth != 0 ? 0 : 1)};
    // The other slots hold a constant, so batches with the same texture and filter produce equal
    // keys.
    for (std::size_t slot = 1; slot < key.size(); ++slot)
        key[slot] = {0, 1, 1, 0};
    return key;
}
