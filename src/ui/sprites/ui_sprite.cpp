/*
 * Turns sprite requests and layout rows into quads on the Ui's draw list. A request usually starts
 * from ui_sprite, is adjusted by the caller, and becomes a quad once its corner, size, rotation
 * centre and alpha are worked out; layout rows take a shorter path without scale or rotation. Both
 * paths end by applying the Ui's current overlay and view, so these must be set before drawing.
 * Kept quads are stored finished and queued again only under the same overlay and view.
 */
#include "ui/sprites/ui_sprite.h"

#include <cmath>

#include "ui/ui.h"
#include "ui/ui_cadence.h"

namespace {

constexpr std::uint32_t kPulseFlags = kSpritePulse | kSpritePulseHigh | kSpriteBlink;
constexpr float kTruncateBelow = 8388608.0f; // 2^23: larger floats are whole already

const SheetImage* global_texture(const Ui& ui, std::int32_t texture)
{
    if (texture < 0 || std::size_t(texture) >= ui.sheets.images.size())
        return nullptr;
    return &ui.sheets.images[std::size_t(texture)];
}

float texture_w(const SheetImage& image)
{
    return image.rect[2] - image.rect[0];
}

float texture_h(const SheetImage& image)
{
    return image.rect[3] - image.rect[1];
}

float truncate_corner(float v)
{
    return std::fabs(v) < kTruncateBelow ? std::trunc(v) : v;
}

// The order of the tests sets the precedence: a pulse or blink beats hidden, hidden beats opaque,
// and the base alpha counts only when none of them is set.
float quad_alpha(const Ui& ui, std::uint32_t flags, float base)
{
    if ((flags & kPulseFlags) != 0)
        return ui_pulse_alpha(ui, flags);
    if ((flags & kSpriteHidden) != 0)
        return 0.0f;
    if ((flags & kSpriteOpaque) != 0)
        return 1.0f;
    return base;
}

// The overlay raise and the view, common to every queued quad.
void finish_quad(const Ui& ui, SpriteQuad& quad)
{
    if (ui.overlay) {
        quad.flags |= kSpriteOverlay;
        // A key of 0x101 becomes 0x7101, and the highest raised one, 0xFFF, lands on 0x7FFF. Keys
        // from 0x1000 up keep their value.
        if (quad.blend < kOverlayRaiseBelow)
            quad.blend += kOverlayRaise;
    }
    quad.view = ui.view;
}

// A new list entry starts as a copy of this: value-initialising one zeroes it first.
const SpriteQuad kDefaultQuad;

// Fills a default quad in place: building it aside and copying it into the list made the
// copy read back the fresh field writes in wide loads, which costs more than the fill.
void fill_request_quad(const Ui& ui, const SpriteDraw& sprite, SpriteQuad& quad)
{
    // The half sizes use the corners before truncation, while the quad's width and height use the
    // truncated ones: corners 0 and 33.5 at scale 1 give a half width of 16.75 but a width of 33.
    const float half_w = (sprite.src_x1 - sprite.src_x0) * sprite.scale_x * 0.5f;
    const float half_h = (sprite.src_y1 - sprite.src_y0) * sprite.scale_y * 0.5f;
    quad.key = sprite.key;
    quad.src_x0 = truncate_corner(sprite.src_x0);
    quad.src_y0 = truncate_corner(sprite.src_y0);
    quad.src_x1 = truncate_corner(sprite.src_x1);
    quad.src_y1 = truncate_corner(sprite.src_y1);
    quad.sheet_w = sprite.sheet_w;
    quad.sheet_h = sprite.sheet_h;
    quad.x = sprite.x;
    quad.y = sprite.y;
    if ((sprite.flags & kSpriteCentred) != 0) {
        // With both flags the centre is that of the source part, otherwise that of the whole
        // sheet: for a 32-wide part of a 128-wide sheet at scale 1, x moves left by 16 or by 64.
        if ((sprite.flags & kSpriteCentreOnSource) != 0) {
            quad.x -= half_w;
            quad.y -= half_h;
        } else {
            quad.x -= sprite.sheet_w * sprite.scale_x * 0.5f;
            quad.y -= sprite.sheet_h * sprite.scale_y * 0.5f;
        }
    }
    quad.w = (quad.src_x1 - quad.src_x0) * sprite.scale_x;
    quad.h = (quad.src_y1 - quad.src_y0) * sprite.scale_y;
    // Adding the half size turns an offset from the sprite's centre into one from its top-left
    // corner, so a pivot of 0 gives the middle.
    quad.centre_x = sprite.pivot_x + half_w;
    quad.centre_y = sprite.pivot_y + half_h;
    quad.angle = sprite.angle;
    quad.color = sprite.color;
    quad.alpha = quad_alpha(ui, sprite.flags, sprite.alpha);
    quad.blend = sprite.blend;
    quad.flags = sprite.flags;
    finish_quad(ui, quad);
}

} // namespace

float ui_pulse_alpha(const Ui& ui, std::uint32_t flags)
{
    // The wave falls from 1 to 0 and climbs back. With 2 cadence ticks d is 40 and the period 41:
    // step 0 gives 1, step 20 gives 0 and step 40 gives 1 again.
    const float d = 80.0f / float(ui_cadence_ticks(ui.cadence));
    const std::uint32_t period = std::uint32_t(d) + 1;
    // The subtraction is unsigned, so a tick below the base wraps round instead of giving a
    // negative step, and r stays within 0..period - 1.
    const std::uint32_t r = (std::uint32_t(ui.tick) - std::uint32_t(ui.pulse_base)) % period;
    const float t = std::fabs(2.0f * float(r) / d - 1.0f);
    if ((flags & kSpritePulseHigh) != 0)
        return 0.7f * t + 0.3f;
    if ((flags & kSpriteBlink) != 0)
        return t >= 0.5f ? 1.0f : 0.0f;
    return t;
}

SpriteDraw ui_sprite(const Ui& ui, std::int32_t texture)
{
    SpriteDraw sprite;
    const SheetImage* image = global_texture(ui, texture);
    // The default request carries the missing key, which ui_draw_sprite drops, so a caller can
    // fill in and pass on a request for an absent texture.
    if (image == nullptr)
        return sprite;
    sprite.key = kSpriteKeyBase + texture;
    sprite.src_x1 = texture_w(*image);
    sprite.src_y1 = texture_h(*image);
    sprite.sheet_w = sprite.src_x1;
    sprite.sheet_h = sprite.src_y1;
    return sprite;
}

void ui_draw_texture(Ui& ui, std::int32_t texture, float x, float y, std::int32_t blend, std::uint32_t colour,
                     float alpha, std::uint32_t flags)
{
    const SheetImage* image = global_texture(ui, texture);
    if (image == nullptr)
        return;
    // The request ui_sprite gives, built here so that it stays in registers.
    SpriteDraw sprite;
    sprite.key = kSpriteKeyBase + texture;
    sprite.src_x1 = texture_w(*image);
    sprite.src_y1 = texture_h(*image);
    sprite.sheet_w = sprite.src_x1;
    sprite.sheet_h = sprite.src_y1;
    sprite.x = x;
    sprite.y = y;
    sprite.blend = blend;
    sprite.color = colour;
    sprite.alpha = alpha;
    sprite.flags |= flags;
    fill_request_quad(ui, sprite, ui.draw_list.emplace_back(kDefaultQuad));
}

void ui_draw_sprite(Ui& ui, const SpriteDraw& sprite)
{
    if (sprite.key == kSpriteKeyMissing)
        return;
    fill_request_quad(ui, sprite, ui.draw_list.emplace_back(kDefaultQuad));
}

bool ui_draw_kept_quads(Ui& ui, const KeptQuads& kept)
{
    // Overlay and view are already written into the kept quads, so a change of either makes them
    // unusable. On false the draw list is untouched and the caller has to draw afresh.
    if (!kept.valid || kept.overlay != ui.overlay || kept.view != ui.view)
        return false;
    const std::size_t first = ui.draw_list.size();
    ui.draw_list.insert(ui.draw_list.end(), kept.quads.begin(), kept.quads.end());
    for (std::size_t i = first; i < ui.draw_list.size(); ++i) {
        SpriteQuad& quad = ui.draw_list[i];
        // A pulsing alpha belongs to the tick it was worked out at, so it is computed anew; the
        // other alphas don't depend on the tick.
        if ((quad.flags & kPulseFlags) != 0)
            quad.alpha = ui_pulse_alpha(ui, quad.flags);
    }
    return true;
}

void ui_keep_quads(const Ui& ui, std::size_t first, KeptQuads& kept)
{
    kept.valid = true;
    kept.overlay = ui.overlay;
    kept.view = ui.view;
    // Takes everything queued from index first on, so the caller notes the list's size before
    // drawing. That index must not exceed the present size.
    kept.quads.assign(ui.draw_list.begin() + std::ptrdiff_t(first), ui.draw_list.end());
}

SpriteQuad ui_sprite_quad(const Ui& ui, const SpriteDraw& sprite)
{
    SpriteQuad quad;
    fill_request_quad(ui, sprite, quad);
    return quad;
}

void ui_draw_sprite_clipped(Ui& ui, const SpriteDraw& sprite, float x0, float y0, float x1, float y1)
{
    if (sprite.key == kSpriteKeyMissing)
        return;
    // The clip divides by the scale, hence the 1 in place of 0. A quad of zero scale has no extent
    // and is dropped by the clip.
    const float sx = sprite.scale_x == 0.0f ? 1.0f : sprite.scale_x;
    const float sy = sprite.scale_y == 0.0f ? 1.0f : sprite.scale_y;
    SpriteQuad& quad = ui.draw_list.emplace_back(kDefaultQuad);
    fill_request_quad(ui, sprite, quad);
    if (!ui_clip_quad(quad, sx, sy, x0, y0, x1, y1))
        ui.draw_list.pop_back();
}

bool ui_clip_quad(SpriteQuad& quad, float sx, float sy, float x0, float y0, float x1, float y1)
{
    // An empty or reversed clip rectangle stands for the whole screen, not for nothing.
    if (!(x0 < x1 && y0 < y1)) {
        x0 = 0.0f;
        y0 = 0.0f;
        x1 = kMenuWidth;
        y1 = kMenuHeight;
    }
    // The source start moves by the cut divided by the scale, so the remaining texels stay in
    // place: a quad at x 10, 100 wide at scale 2, clipped at 30 becomes 80 wide and starts 10
    // texels later.
    if (x0 > quad.x) {
        const float d = x0 - quad.x;
        quad.w -= d;
        quad.src_x0 += d / sx;
        quad.x = x0;
    }
    if (y0 > quad.y) {
        const float d = y0 - quad.y;
        quad.h -= d;
        quad.src_y0 += d / sy;
        quad.y = y0;
    }
    // The left cut kept x + w unchanged, so the overhang on the right is the same whether or not
    // the left side was cut.
    if (quad.x + quad.w > x1) {
        quad.src_x1 -= (quad.x + quad.w - x1) / sx;
        quad.w = x1 - quad.x;
    }
    if (quad.y + quad.h > y1) {
        quad.src_y1 -= (quad.y + quad.h - y1) / sy;
        quad.h = y1 - quad.y;
    }
    return quad.w > 0.0f && quad.h > 0.0f;
}

void ui_draw_layout_sprite(Ui& ui, const LayoutSprite& row)
{
    const SheetImage* image = global_texture(ui, row.sprite);
    if (image == nullptr)
        return;
    const float tw = texture_w(*image);
    const float th = texture_h(*image);
    SpriteQuad quad;
    quad.key = kSpriteKeyBase + row.sprite;
    quad.src_x1 = std::trunc(tw);
    quad.src_y1 = std::trunc(th);
    quad.sheet_w = tw;
    quad.sheet_h = th;
    quad.x = row.x;
    quad.y = row.y;
    if ((row.flags & kSpriteCentred) != 0) {
        quad.x -= tw * 0.5f;
        quad.y -= th * 0.5f;
    }
    quad.w = quad.src_x1;
    quad.h = quad.src_y1;
    quad.centre_x = tw * 0.5f;
    quad.centre_y = th * 0.5f;
    quad.color = row.color;
    quad.blend = row.blend;
    quad.flags = row.flags | kSpriteCentreOnSource;
    // The row's z serves as the base alpha here.
    quad.alpha = quad_alpha(ui, quad.flags, row.z);
    finish_quad(ui, quad);
    ui.draw_list.push_back(quad);
}

void ui_draw_layout_sprites(Ui& ui, std::span<const LayoutSprite> rows)
{
    // A table without its closing negative row ends where its rows do.
    for (const LayoutSprite& row : rows) {
        if (row.sprite < 0)
            break;
        ui_draw_layout_sprite(ui, row);
    }
}

std::int32_t ui_texture_width(const Ui& ui, std::int32_t texture)
{
    const SheetImage* image = global_texture(ui, texture);
    return image == nullptr ? 0 : std::int32_t(texture_w(*image));
}

std::int32_t ui_texture_height(const Ui& ui, std::int32_t texture)
{
    const SheetImage* image = global_texture(ui, texture);
    return image == nullptr ? 0 : std::int32_t(texture_h(*image));
}

SpriteRect ui_sprite_rect(const Ui& ui, std::int32_t texture, bool centred, float x, float y)
{
    // A missing texture measures 0, so the result is then an empty rectangle at (x, y).
    const float w = float(ui_texture_width(ui, texture));
    const float h = float(ui_texture_height(ui, texture));
    if (centred) {
        x -= w / 2.0f;
        y -= h / 2.0f;
    }
    return SpriteRect{x, y, x + w, y + h, texture};
}
