/*
 * Decides where quads go when the view is wider than the 640 by 480 frame. anchor_screen_find
 * picks the rule set for a state, anchor_rule_match finds the first rule that fits a quad, and
 * anchors_place_frame writes moved, scaled or extended copies into a second list, leaving the draw
 * list alone. Extend and blur kinds go on to the fill functions. The ticker and single rectangles
 * use the same matching but receive just a horizontal shift.
 */
#include "ui/anchors/anchor_placement.h"

#include <algorithm>
#include <cmath>

#include "render/renderer.h"
#include "render/renderer_views.h"
#include "ui/anchors/anchor_fills.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/texture_keys.h"

namespace {

// Stands in for a sprite key when the ticker's position is looked up, so it can go through the
// same matcher.
constexpr std::int32_t kAnchorTickerKey = -2;
constexpr int kAnchorPlaceViews = 4;

// The lists are sorted: most misses fall outside their ends.
bool anchor_holds(const std::vector<std::int32_t>& sorted, std::int32_t id)
{
    if (sorted.empty() || id < sorted.front() || id > sorted.back())
        return false;
    return std::binary_search(sorted.begin(), sorted.end(), id);
}

std::int32_t anchor_image_of(std::int32_t key)
{
    return key >= kSpriteKeyBase ? key - kSpriteKeyBase : -1;
}

bool anchor_hud_blend(std::int32_t blend)
{
    return blend == 0x101 || blend == 0x102 || blend == 0x103 || blend == 0x108;
}

} // namespace

// A screen with a shows list wins as soon as one of its images is in the draw list, even if a
// plain screen for the state came earlier. The first plain one is the fallback, and without a draw
// list it is the sole candidate.
const AnchorScreen* anchor_screen_find(const std::vector<AnchorScreen>& anchors, std::int32_t state,
                                       const std::vector<SpriteQuad>* draw_list)
{
    const AnchorScreen* plain = nullptr;
    for (const AnchorScreen& screen : anchors) {
        if (std::find(screen.states.begin(), screen.states.end(), state) == screen.states.end())
            continue;
        if (screen.shows.empty()) {
            if (plain == nullptr)
                plain = &screen;
            continue;
        }
        if (draw_list == nullptr)
            continue;
        for (const SpriteQuad& quad : *draw_list) {
            const std::int32_t image = anchor_image_of(quad.key);
            if (image >= 0 && anchor_holds(screen.shows, image))
                return &screen;
        }
    }
    return plain;
}

// Rules are tried in order and the first fit wins, so narrow rules belong before broad ones.
// Without a fit the kind is centre and matched is left as it was.
std::uint8_t anchor_rule_match(const AnchorScreen* screen, std::int32_t image, std::int32_t key,
                               const std::array<float, 4>& rect, const float* view_rect,
                               const AnchorRule** matched)
{
    if (screen == nullptr)
        return kAnchorCentre;
    float cx = rect[0] + rect[2] * 0.5f;
    float cy = rect[1] + rect[3] * 0.5f;
    if (view_rect != nullptr && view_rect[2] > 0.0f && view_rect[3] > 0.0f) {
        // Brings a point in a smaller view to full-frame scale, so one set of areas serves split
        // views too. In a view 288 wide, x 176 becomes (176 - 32) * 2 + 32 = 320.
        cx = (cx - 32.0f) * 576.0f / view_rect[2] + 32.0f;
        cy = (cy - 16.0f) * 448.0f / view_rect[3] + 16.0f;
    }
    const bool ticker = key == kAnchorTickerKey;
    for (const AnchorRule& rule : screen->rules) {
        // Ticker rules and sprite rules are kept apart: neither can match the other's lookups.
        if (rule.ticker_end != ticker)
            continue;
        // The low bounds are included and the high ones are not, so a centre on the border of two
        // touching areas fits one of them.
        if (rule.has_area &&
            !(rule.area_x0 <= cx && cx < rule.area_x1 && rule.area_y0 <= cy && cy < rule.area_y1))
            continue;
        if (rule.slot_lo >= 0 && !(rule.slot_lo <= key && key <= rule.slot_hi))
            continue;
        if (!rule.ids.empty() && (image < 0 || !anchor_holds(rule.ids, image)))
            continue;
        // Compares the size as drawn, not scaled to the view, and ignores the sign of mirrored
        // sizes. A negative size_w turns the test off.
        if (rule.size_w >= 0.0f && !(std::fabs(std::fabs(rect[2]) - rule.size_w) < 0.5f &&
                                     std::fabs(std::fabs(rect[3]) - rule.size_h) < 0.5f))
            continue;
        if (matched != nullptr)
            *matched = &rule;
        return rule.kind;
    }
    return kAnchorCentre;
}

void anchor_placed_centre(const SpriteQuad& quad, float& rx, float& ry)
{
    const float cx = quad.x + quad.w * 0.5f;
    const float cy = quad.y + quad.h * 0.5f;
    rx = cx;
    ry = cy;
    // The turn is about the quad's pivot, which need not be its middle. A 20 by 10 quad at the
    // origin with its pivot in the corner has its centre at (10, 5); a quarter turn takes that to
    // (-5, 10).
    if (quad.angle != 0.0f) {
        const float ox = quad.x + quad.centre_x;
        const float oy = quad.y + quad.centre_y;
        const float c = std::cos(quad.angle);
        const float s = std::sin(quad.angle);
        rx = c * (cx - ox) - s * (cy - oy) + ox;
        ry = s * (cx - ox) + c * (cy - oy) + oy;
    }
}

void anchors_place_frame(const AnchorScreen* screen, const Renderer& renderer,
                         const std::vector<SpriteQuad>& draw_list, std::vector<SpriteQuad>& anchored,
                         const AnchorScreen* overlay)
{
    // The output is cleared first, so it must not be the same vector as draw_list.
    anchored.clear();
    anchored.reserve(draw_list.size() + 64);
    ViewParams params[kAnchorPlaceViews + 1];
    // Slot 0 holds the parameters for view -1, used by quads outside the views; view v sits at v +
    // 1.
    for (int v = -1; v < kAnchorPlaceViews; ++v)
        params[v + 1] = renderer_view_params(renderer, v);
    const int views = renderer_view_count(renderer);

    // 100 means no scaling. The setting is used only on a HUD screen with fewer than two views.
    std::int32_t hud = 100;
    if (screen != nullptr && screen->uses_hud && views < 2)
        hud = std::clamp(renderer.settings.hud_size, 50, 200);

    // Goes in first so that it comes before the rest of the frame.
    if (screen != nullptr && screen->backdrop != 0) {
        SpriteQuad backdrop;
        backdrop.key = -1;
        backdrop.w = 640.0f;
        backdrop.h = 480.0f;
        backdrop.color = screen->backdrop;
        backdrop.flags = kSpriteWholeScreen;
        anchored.push_back(backdrop);
    }

    for (const SpriteQuad& source : draw_list) {
        // Already placed quads keep their mode, so a shift is not applied twice.
        if ((source.flags & kSpriteWholeScreen) != 0 || source.anchor_mode != 0) {
            anchored.push_back(source);
            continue;
        }
        const bool in_view = source.view >= 0 && source.view < views;
        const ViewParams& view = params[in_view ? source.view + 1 : 0];
        const float* view_rect = in_view ? renderer_view_rect(renderer, source.view) : nullptr;
        const bool overlaid = (source.flags & kSpriteOverlay) != 0;
        const AnchorScreen* rules = overlaid ? overlay : screen;

        float rx = 0.0f;
        float ry = 0.0f;
        anchor_placed_centre(source, rx, ry);
        const AnchorRule* rule = nullptr;
        const std::uint8_t kind = anchor_rule_match(
            rules, anchor_image_of(source.key), source.key,
            {rx - source.w * 0.5f, ry - source.h * 0.5f, source.w, source.h}, view_rect, &rule);
        SpriteQuad quad = source;
        // The kind was found from the unscaled quad, so the HUD size cannot change which rule
        // applies.
        if (hud != 100 && !overlaid && anchor_hud_blend(quad.blend)) {
            bool scaled = false;
            float px = 0.0f;
            float py = 0.0f;
            if (kind == kAnchorLeft || kind == kAnchorRight) {
                scaled = true;
                px = kind == kAnchorLeft ? 32.0f : 608.0f;
                // Scaling keeps a point on the frame's border fixed, so elements grow away from
                // the screen edge. The height of the centre picks the top, bottom or middle.
                py = ry < 96.0f ? 16.0f : (ry > 384.0f ? 464.0f : 240.0f);
            } else if (kind == kAnchorCentre && ry >= 360.0f) {
                scaled = true;
                px = 320.0f;
                py = ry > 384.0f ? 464.0f : 240.0f;
            }
            if (scaled) {
                const float f = float(hud) / 100.0f;
                // At size 150, a left element at x 52 and 40 wide moves to (52 - 32) * 1.5 + 32 =
                // 62 and becomes 60 wide. The view's shift is added afterwards and so is not
                // scaled.
                quad.x = (quad.x - px) * f + px;
                quad.y = (quad.y - py) * f + py;
                quad.w *= f;
                quad.h *= f;
                quad.centre_x *= f;
                quad.centre_y *= f;
            }
        }
        switch (kind) {
        case kAnchorLeft:
            quad.anchor_mode = 2;
            quad.x -= view.hud_shift;
            anchored.push_back(quad);
            break;
        case kAnchorRight:
            quad.anchor_mode = 3;
            quad.x += view.hud_shift;
            anchored.push_back(quad);
            break;
        case kAnchorFree:
            quad.anchor_mode = 4;
            anchored.push_back(quad);
            break;
        case kAnchorExtend:
            quad.anchor_mode = 4;
            // rule is not null here, because this kind can only come from a matched rule.
            fill_extend(quad, view, *rule, anchored);
            break;
        case kAnchorBlur:
            quad.anchor_mode = 4;
            fill_blur(quad, view, *rule, anchored);
            break;
        default:
            // Centre quads wholly in the TV margins of a wide window are not drawn.
            if (!in_view && params[0].widen > 0.0f && quad.angle == 0.0f &&
                (quad.x + quad.w <= 32.0f || quad.x >= 608.0f || quad.y + quad.h <= 16.0f ||
                 quad.y >= 464.0f))
                break;
            quad.anchor_mode = 1;
            anchored.push_back(quad);
            break;
        }
    }
    // Numbered last, since fills add quads and the centre case may drop some.
    for (std::size_t i = 0; i < anchored.size(); ++i)
        anchored[i].sequence = std::int32_t(i);
}

float anchor_ticker_shift(const AnchorScreen* screen, const ViewParams& view, float x, float y)
{
    // A point without size and with no image: rules that list ids cannot match it. Kinds other
    // than left and right give no shift.
    const std::uint8_t kind = anchor_rule_match(screen, -1, kAnchorTickerKey, {x, y, 0.0f, 0.0f}, nullptr);
    if (kind == kAnchorLeft)
        return -view.hud_shift;
    if (kind == kAnchorRight)
        return view.hud_shift;
    return 0.0f;
}

SpriteRect anchor_shift_rect(SpriteRect& out, const AnchorScreen* screen, const ViewParams& view,
                             const SpriteRect& source)
{
    out = source;
    // Matches by texture in place of an image, with key -1, so rules limited to a slot range do
    // not apply.
    const std::uint8_t kind =
        anchor_rule_match(screen, source.texture, -1,
                          {source.x0, source.y0, source.x1 - source.x0, source.y1 - source.y0}, nullptr);
    const float shift =
        kind == kAnchorLeft ? -view.hud_shift : (kind == kAnchorRight ? view.hud_shift : 0.0f);
    // Both ends move by the same amount, so the width is kept.
    out.x0 += shift;
    out.x1 += shift;
    return out;
}
