/*
 * Runs a shop's sliding row of chip cards: input moves a cursor or the exit focus, a layout
 * function turns the state into card positions, and drawing paints them with the captions and
 * counter. All of it works on one ChipCarouselState, opened first and then passed to input and
 * draw. Input advances the slide, while draw advances the opening, the fade-ins and the scrolling
 * strip, so both are meant to run once per frame. During a slide the cursor already names the new
 * card and shown still names the old one; they agree again when it ends.
 */
#include "frontend/shops/chip_carousel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frontend/menu_input.h"
#include "tables/part_catalogue.h"
#include "tables/tune_curve.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "ui/widgets/ui_feedback.h"
#include "ui/widgets/ui_number_boxes.h"

namespace {

constexpr int kFocusPointerFlags = 0x40;
constexpr int kFocusKeyFlags = 0x12;
constexpr int kCursorCyclicFlags = 0x17;
constexpr int kCursorClampedFlags = 0x13;
constexpr SpriteRect kRowRect{104.0f, 100.0f, 536.0f, 302.0f};
// The two click zones leave a gap from x 246 to 396, so a click on the middle card does not step
// the row.
constexpr SpriteRect kLeftHalf{104.0f, 100.0f, 246.0f, 290.0f};
constexpr SpriteRect kRightHalf{396.0f, 100.0f, 536.0f, 290.0f};
constexpr float kClipX0 = 104.0f;
constexpr float kClipY0 = 110.0f;
constexpr float kClipX1 = 536.0f;
constexpr float kClipY1 = 302.0f;
constexpr float kMiddleX = 321.0f;
constexpr float kMiddleY = 211.0f;
constexpr float kSideOffset = 12.0f;
constexpr float kSideScale = 0.65f;
// Lift and growth are tied to the eight slide frames: 8 * 1.5 is the side offset 12, and 8 *
// 0.04375 is 0.35, the step from 0.65 to full scale. Change one without the others and cards jump
// when a slide ends.
constexpr float kSlideLift = 1.5f;
constexpr float kSlideGrow = 0.04375f;
constexpr std::int32_t kGreyStep = 60;
constexpr float kRingAlphaStep = 25.5f;
constexpr std::int32_t kScrollFirst = -48;
constexpr std::int32_t kScrollLast = 107;
constexpr std::uint32_t kDimTint = 0xFF646464u;
constexpr std::uint32_t kCarouselBlack = 0xFF000000u;
constexpr std::uint32_t kCarouselText = 0xFFF0F0F0u;
constexpr std::int32_t kLevelPicture = 2710;
constexpr std::int32_t kWeightPicture = 2736;
constexpr std::int32_t kWeightUnit = 2733;
constexpr std::int32_t kCounterSlash = 3750;
constexpr std::int32_t kCounterExit = 3748;

// Steps the cursor by one card; false when a row that doesn't wrap has no card there.
bool carousel_step(Ui& ui, ChipCarouselState& s, std::int32_t n, bool cyclic, std::int32_t step)
{
    const std::int32_t to = s.cursor + step;
    if (!cyclic && (to < 0 || to >= n))
        return false;
    // The remainder keeps the sign in C++, so n is added before the second one: with n = 5,
    // stepping left from 0 gives -1, then 4.
    s.cursor = (n + to % n) % n;
    ui_play_sound(ui, 0, 4);
    // Uses up the click, so that code running later in the frame does not act on it again.
    ui.pointer.clicked = false;
    ui_restart_pulse(ui);
    s.slide = 0;
    s.direction = step == -1 ? 1 : -1;
    return true;
}

void carousel_number(Ui& ui, std::int32_t font, double value, std::int32_t x, std::int32_t y,
                     std::int32_t layer, std::uint32_t colour, std::int32_t digits, std::int32_t decimals)
{
    const double whole = std::trunc(value);
    // Converting a NaN or an oversized double to an integer is undefined, so such values become 0;
    // 9e18 is just under the 64-bit limit.
    const std::int64_t v = std::isfinite(whole) && std::fabs(whole) < 9e18 ? std::int64_t(whole) : 0;
    ui_draw_number_field(ui, kNumberRightEdge, v, x, y, layer, float(value), colour, digits, decimals, 1,
                         font);
}

std::uint32_t grey_colour(std::int32_t grey)
{
    const std::uint32_t g = std::uint32_t(std::clamp(grey, 0, 255));
    return 0xFF000000u | (g << 16) | (g << 8) | g;
}

} // namespace

void chip_carousel_open(ChipCarouselState& state)
{
    state = ChipCarouselState{};
}

bool chip_carousel_ready(const ChipCarouselState& state)
{
    // Testing the last ring is enough, because rings run down in order and ring 3 is the last to
    // reach zero, after 4 * 10 draws. An empty row does not count them down, so it stays unready.
    return state.slide >= kCarouselSlideFrames && state.rings[3] == 0;
}

std::int32_t chip_carousel_input(Ui& ui, ChipCarouselState& s, std::int32_t n, bool cyclic,
                                 const SpriteRect& exit_rect)
{
    // A slide takes eight updates, which report 0 and ignore input. The eighth makes the new card
    // the middle one.
    if (s.slide < kCarouselSlideFrames) {
        ui_restart_pulse(ui);
        if (++s.slide >= kCarouselSlideFrames)
            s.shown = s.cursor;
        return 0;
    }
    // With no chips there is nothing to step to, and the wrapping in carousel_step would divide by
    // zero.
    if (s.rings[3] != 0 || n <= 0)
        return 0;
    std::int32_t focus = s.exit_selected != 0 ? 1 : 0;
    const SpriteRect focus_rects[] = {kRowRect, exit_rect};
    ui_menu_move(ui, &focus, 0, 2, kFocusPointerFlags, 0, 3, focus_rects);
    if (focus != (s.exit_selected != 0 ? 1 : 0)) {
        s.exit_selected = std::uint8_t(focus);
        return 2;
    }
    std::int32_t wheel_step = 0;
    if (s.exit_selected == 0) {
        const std::int32_t before = s.cursor;
        const std::int32_t moved =
            ui_menu_move(ui, &s.cursor, 0, n, cyclic ? kCursorCyclicFlags : kCursorClampedFlags, 0, 4);
        // A move that leaves the cursor in place must not start a slide towards the same card.
        if (moved != 0 && s.cursor != before) {
            s.slide = 0;
            s.direction = moved == -1 ? 1 : -1;
            return moved;
        }
        std::int32_t step = 0;
        if (ui.pointer.clicked && ui_pointer_in(ui.pointer, kLeftHalf))
            step = -1;
        else if (ui.pointer.clicked && ui_pointer_in(ui.pointer, kRightHalf))
            step = 1;
        else if (ui.pointer.wheel != 0)
            step = wheel_step = ui.pointer.wheel > 0 ? -1 : 1;
        // At the end of a row that doesn't wrap the step is refused, and the update reports 0.
        if (step != 0)
            return carousel_step(ui, s, n, cyclic, step) ? step : 0;
    }
    if (wheel_step == 0) {
        ui_menu_move(ui, &focus, 0, 2, kFocusKeyFlags, 0, 3);
        if (focus != (s.exit_selected != 0 ? 1 : 0)) {
            s.exit_selected = std::uint8_t(focus);
            return 2;
        }
    }
    return 0;
}

std::vector<CarouselCard> chip_carousel_cards(const ChipCarouselConstants& c, const ChipCarouselState& s,
                                              std::int32_t n, bool dim)
{
    std::vector<CarouselCard> out;
    if (n <= 0)
        return out;
    const bool sliding = s.slide < kCarouselSlideFrames;
    const float t = float(s.slide);
    const std::int32_t arriving = s.direction == -1 ? 1 : -1;
    const std::int32_t last = c.cyclic != 0 ? 3 : 2;
    // The distance from the middle reaches at most 3, which fits the four rings; a wider range
    // needs more of them. In a short wrapping row one chip can appear several times.
    for (std::int32_t k = -3; k <= last; ++k) {
        CarouselCard card;
        if (c.cyclic != 0) {
            card.chip = (n + (s.shown + k) % n) % n;
        } else {
            card.chip = s.shown + k;
            if (card.chip < 0 || card.chip >= n)
                continue;
        }
        const std::int32_t d = std::abs(k);
        float offset = k == 0 ? 0.0f : kSideOffset;
        card.scale = k == 0 ? 1.0f : kSideScale;
        card.x = kMiddleX + float(c.spacing * k);
        if (sliding) {
            // Halfway through a slide to the left (t = 4, spacing 150) the row has moved 75: the
            // old middle card is at x 246 and the arriving one at 396, both 6 down and at scale
            // 0.825.
            card.x += float(s.direction) * t * float(c.spacing) / float(kCarouselSlideFrames);
            if (k == arriving) {
                offset = kSideOffset - kSlideLift * t;
                card.scale = kSideScale + kSlideGrow * t;
            } else if (k == 0) {
                offset = kSlideLift * t;
                card.scale = 1.0f - kSlideGrow * t;
            }
        }
        card.y = kMiddleY + offset;
        // Going outwards the greys are 255, 195, 135 and 75, halved while dimmed.
        card.grey = std::max(0, 255 - kGreyStep * d);
        if (dim)
            card.grey /= 2;
        card.alpha = std::max(0.0f, 255.0f - kRingAlphaStep * float(s.rings[std::size_t(d)]));
        out.push_back(card);
    }
    return out;
}

void chip_carousel_draw(Ui& ui, const PartCatalogue& catalogue, const ChipCarouselConstants& c,
                        ChipCarouselState& s, std::span<const CarouselChip> rows, bool active, bool pulse)
{
    const std::int32_t n = std::int32_t(rows.size());
    const bool dim = !active || s.exit_selected != 0;
    if (active) {
        ui_draw_sprite_at(ui, c.exit_button, 3, 0xFFFFFFFFu, 0, float(c.exit_x), float(c.exit_y), 1.0f);
        if (s.exit_selected != 0)
            ui_draw_sprite_at(ui, c.exit_lit, 4, 0xFFFFFFFFu, kSpritePulseHigh, float(c.exit_x),
                              float(c.exit_y), 1.0f);
    }
    if (n == 0)
        return;
    // The rings fade in over the first draws, whatever else is drawn yet.
    const auto count_down_rings = [&s] {
        // Only the first unfinished ring drops per draw, so cards fade in from the middle
        // outwards. The 16 opening draws count too: when cards first appear, ring 0 is done and
        // ring 1 is at 4, which gives the neighbours alpha 153.
        for (std::int32_t& r : s.rings)
            if (r > 0) {
                --r;
                break;
            }
    };
    {
        SpriteDraw intro = ui_sprite(ui, c.intro_picture);
        intro.x = 326.0f;
        intro.y = 218.0f;
        intro.flags |= kSpriteCentred;
        intro.blend = 2;
        // Grows from nothing to full size, then keeps being drawn at full size behind the cards.
        intro.scale_x = intro.scale_y = float(s.intro) / float(kCarouselIntroFrames);
        if (dim)
            intro.color = kDimTint;
        if (c.intro_picture >= 0)
            ui_draw_sprite(ui, intro);
    }
    if (s.intro < kCarouselIntroFrames) {
        ++s.intro;
        count_down_rings();
        return;
    }
    ui_draw_sprite_at(ui, c.footer, 3, kCarouselBlack, 0, float(c.footer_x), float(c.footer_y), 1.0f);
    ui_draw_sprite_at(ui, c.left_cap, 3, 0xFFFFFFFFu, 0, 205.0f, 128.0f, 1.0f);
    ui_draw_sprite_at(ui, c.right_cap, 3, 0xFFFFFFFFu, 0, 412.0f, 128.0f, 1.0f);
    if (c.strip >= 0) {
        SpriteDraw strip = ui_sprite(ui, c.strip);
        strip.x = 106.0f;
        strip.y = 169.0f + float(s.scroll);
        strip.blend = 276;
        ui_draw_sprite_clipped(ui, strip, 106.0f, 169.0f, 536.0f, 276.0f);
    }
    // The strip moves down one pixel per draw. At 107 its top is at 169 + 107 = 276, the lower
    // clip edge, so the jump back up is not seen.
    s.scroll = s.scroll >= kScrollLast ? kScrollFirst : s.scroll + 1;

    for (const CarouselCard& card : chip_carousel_cards(c, s, n, dim)) {
        const CarouselChip& row = rows[std::size_t(card.chip)];
        OwnedPart chip = empty_owned_part();
        chip.kind = kPartChip;
        // The part field has 16 bits; clamping keeps a larger row number from wrapping to another
        // chip, and -1 passes unchanged.
        chip.part = std::int16_t(std::clamp(row.part, -1, 32767));
        const std::int32_t sprites[2] = {c.card_back, chip_identity_sprite(catalogue, chip)};
        for (std::int32_t i = 0; i < 2; ++i) {
            if (sprites[i] < 0)
                continue;
            SpriteDraw d = ui_sprite(ui, sprites[i]);
            d.x = card.x;
            d.y = card.y + float(12 * i);
            d.scale_x = d.scale_y = card.scale;
            d.flags |= kSpriteCentred;
            d.blend = 257 + i;
            d.color = grey_colour(card.grey);
            d.alpha = card.alpha / 255.0f;
            ui_draw_sprite_clipped(ui, d, kClipX0, kClipY0, kClipX1, kClipY1);
        }
    }
    const bool sliding = s.slide < kCarouselSlideFrames;
    // The frame and arrows are fixed in place, so they wait until the cards rest.
    if (!sliding && s.exit_selected == 0) {
        ui_draw_sprite_at(ui, c.middle_frame, 258, 0xFFFFFFFFu,
                          kSpriteCentred | (pulse ? kSpritePulseHigh : 0u), kMiddleX, kMiddleY, 1.0f);
        if (c.cyclic != 0 || s.cursor > 0)
            ui_draw_sprite_at(ui, c.left_arrow, 6, 0xFFFFFFFFu, 0, 194.0f, 117.0f, 1.0f);
        if (c.cyclic != 0 || s.cursor < n - 1)
            ui_draw_sprite_at(ui, c.right_arrow, 6, 0xFFFFFFFFu, 0, 400.0f, 117.0f, 1.0f);
    }
    // The rows are handed in anew at each draw, so shown is checked against the present count
    // before it is used as an index.
    if (!sliding && s.shown >= 0 && s.shown < n) {
        const CarouselChip& middle = rows[std::size_t(s.shown)];
        ui_draw_text(ui, middle.name, 192, 322, 0, 18, 18, kCarouselText, 9, 0);
        ui_draw_number_suffix(ui, middle.price, 299, 351, 257, 9, kCarouselText);
        if (s.exit_selected == 0) {
            ui_draw_sprite_at(ui, kLevelPicture, 259, 0xFFFFFFFFu, 0, 292.0f, 153.0f, 1.0f);
            carousel_number(ui, 8, middle.tune, 333, 171, 259, kCarouselBlack, 3, 0);
            ui_draw_sprite_at(ui, kWeightPicture, 259, 0xFFFFFFFFu, 0, 267.0f, 264.0f, 1.0f);
            const ChipRow* chip_row = middle.part >= 0 ? catalogue_chip(catalogue, middle.part) : nullptr;
            // The curve gives hundredths: 1234 is drawn as 12.34. A chip without a catalogue row
            // shows 0.
            const double weight =
                chip_row != nullptr ? double(part_curve_value(chip_row->weight, middle.tune)) * 0.01 : 0.0;
            carousel_number(ui, 40, weight, 364, 263, 259, kCarouselBlack, 1, 2);
            ui_draw_sprite_at(ui, kWeightUnit, 259, 0xFFFFFFFFu, 0, 367.0f, 262.0f, 1.0f);
        }
    }
    if (s.exit_selected != 0) {
        ui_draw_sprite_at(ui, kCounterExit, 257, 0xFFFFFFFFu, 0, 461.0f, 285.0f, 1.0f);
        ui_draw_sprite_at(ui, kCounterExit, 257, 0xFFFFFFFFu, 0, 471.0f, 285.0f, 1.0f);
    } else {
        // Counts from one and follows the cursor, so the number changes as a slide starts, while
        // the name and price wait for its end.
        carousel_number(ui, 8, s.cursor + 1, 483, 285, 257, 0xFFFFFFFFu, 2, 0);
    }
    ui_draw_sprite_at(ui, kCounterSlash, 257, 0xFFFFFFFFu, 0, 483.0f, 285.0f, 1.0f);
    carousel_number(ui, 8, n, 527, 285, 257, 0xFFFFFFFFu, 2, 0);
    count_down_rings();
}
