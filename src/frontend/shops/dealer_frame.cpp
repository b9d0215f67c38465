/*
 * Draws the dealer screen from the state in DealerScreen, and moves part of that state on while
 * drawing. dealer_screen_draw steps the logo trail, the backdrop scroll and the button crossfade,
 * so calling it twice in an update would run them at double speed. The slides, the cursors and the
 * strip position are only read here; the step functions change them. The machine menu and the
 * garage labels are separate calls that change nothing on the screen object.
 */
#include "frontend/shops/dealer_frame.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "frontend/shops/dealer_price.h"
#include "frontend/shops/dealer_screen.h"
#include "frontend/shops/dealer_table.h"
#include "render/renderer_views.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/layout_sprite.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"
#include "ui/widgets/ui_number_boxes.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kDealerWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kDealerOrange = 0xFFFF9400u;
constexpr std::uint32_t kDealerDark = 0xFF333333u;
constexpr std::uint32_t kDealerBackdropColour = 0xFF808080u;
constexpr std::uint32_t kDealerPriceColour = 0xFFF0F0F0u;
// Moves a flash of 1 to bit 13 of the sprite flags, which is 0x2000.
constexpr std::uint32_t kDealerFlashShift = 13;
constexpr std::int32_t kDealerGarages = 10;
constexpr float kDealerLabelSpacing = 56.0f;
constexpr float kDealerLabelX = 283.0f;
constexpr float kDealerLabelY = 218.0f;
// Eight steps of 7 pixels make the 56 between two labels, so a scroll ends exactly one label on;
// change the two together.
constexpr float kDealerStripStepPixels = 7.0f;
constexpr float kDealerBackdropRight = 608.0f;
constexpr float kDealerBackdropLeft = 32.0f;
constexpr float kDealerMarginMost = 32.0f;
// A run of strips never needs more than this; it bounds the loop for tiny widths.
constexpr int kDealerBackdropMostStrips = 4096;

std::uint32_t dealer_with_alpha(float alpha)
{
    // The clamp also keeps a negative value away from the unsigned conversion, which would be
    // undefined.
    const float a = std::clamp(alpha, 0.0f, 255.0f);
    return (std::uint32_t(a) << 24) | 0x00FFFFFFu;
}

std::int32_t dealer_backdrop_strip(Ui& ui, const DealerScreen& d, std::int32_t position)
{
    // Keeps positions left of the first strip in range: -1 becomes 3. Each dealer has six table
    // entries, of which the first four are used, so dealer 1 at position 5 reads entry 7.
    const std::int32_t n = ((position % 4) + 4) % 4;
    return dealer_table_int(ui, "dealer_backdrop_strips", d.dealer * 6 + n);
}

void dealer_draw_at(Ui& ui, std::int32_t texture, float x, float y, std::int32_t blend,
                    std::uint32_t colour = kDealerWhite, std::uint32_t flags = 0)
{
    ui_draw_sprite_at(ui, texture, blend, colour, flags, x, y, 1.0f);
}

// While the bar or the buttons slide in, one large logo is drawn. Afterwards every entry of
// logo_fade draws its own copy, which leaves a trail when the logo changes place.
void dealer_logo_draw(Ui& ui, const DealerScreen& d)
{
    const std::int32_t logo = dealer_table_int(ui, "dealer_logos", d.dealer);
    if (d.bar_slide < 1.0f || d.button_slide < 1.0f) {
        SpriteDraw s = ui_sprite(ui, logo);
        s.x = 155.0f;
        s.y = 81.0f;
        s.scale_x = s.scale_y = 1.875f;
        // A button_slide of 0 gives 127, the same alpha as the fixed 0x7F before it, so the logo
        // brightens without a jump.
        s.color = d.bar_slide < 1.0f ? 0x7FFFFFFFu : dealer_with_alpha((d.button_slide + 1.0f) * 127.5f);
        ui_draw_sprite(ui, s);
        return;
    }
    for (std::size_t j = 0; j < d.logo_fade.size(); ++j) {
        const float f = d.logo_fade[j];
        SpriteDraw s = ui_sprite(ui, logo);
        // f runs from the small logo to the large one: 0 gives (95, 115) at scale 1, and 1 gives
        // (155, 81) at 330 / 176 = 1.875, the same place and size as in the branch above.
        s.x = 60.0f * f + 95.0f;
        s.y = 115.0f - 34.0f * f;
        s.scale_x = (154.0f * f + 176.0f) / 176.0f;
        s.scale_y = (126.0f * f + 144.0f) / 144.0f;
        // Older copies are fainter: 255, then 178, then 124.
        s.color = dealer_with_alpha(255.0f * float(std::pow(0.7, double(j))));
        ui_draw_sprite(ui, s);
    }
}

// Moves the front of the trail towards 0 while an offer is chosen and towards 1 otherwise, an
// eighth at a time, so a full change takes eight calls. The shift goes on when the front rests at
// either end, which lets the older copies catch up with it.
void dealer_logo_fade_step(DealerScreen& d)
{
    const float f = d.logo_fade[0];
    const bool plate = d.plate != -1;
    if (plate ? f < 0.0f : f > 1.0f)
        return;
    // The old values move back one place before the front is overwritten, and they are copied from
    // the end because the ranges overlap.
    std::copy_backward(d.logo_fade.begin(), d.logo_fade.end() - 1, d.logo_fade.end());
    d.logo_fade[0] = std::clamp(f + (plate ? -0.125f : 0.125f), 0.0f, 1.0f);
}

// Crossfades the picture of the offer under the cursor with the previous one, then draws the row
// of buttons. Cursors 1 to 3 stand for offers 0 to 2; any other cursor gives -1, and then neither
// picture is drawn.
void dealer_menu_buttons_draw(Ui& ui, const DealerScreen& d, float fade, std::uint32_t flash)
{
    const std::int32_t u = d.menu_cursor;
    const std::int32_t v = d.previous_menu_cursor;
    const auto offer = [&](std::int32_t cursor) {
        return cursor >= 1 && cursor <= DealerScreen::kOffers ? d.offer_textures[std::size_t(cursor - 1)]
                                                              : -1;
    };
    if (offer(u) != -1) {
        if (offer(v) != -1)
            dealer_draw_at(ui, offer(v), 122.0f, 275.0f, 257, dealer_with_alpha((1.0f - fade) * 255.0f));
        dealer_draw_at(ui, offer(u), 122.0f, 275.0f, 258, dealer_with_alpha(fade * 255.0f));
    }
    for (std::int32_t j = 0; j < DealerScreen::kButtons; ++j) {
        const float x = float(dealer_table_int(ui, "dealer_menu_button_x", 2 * j));
        const float y = float(dealer_table_int(ui, "dealer_menu_button_x", 2 * j + 1));
        const float start = float(dealer_table_int(ui, "dealer_menu_button_start", 2 * j));
        const DealerButton& b = d.buttons[std::size_t(j)];
        // The highlight waits for the slide to finish, because it is drawn at the button's resting
        // place.
        if (j == d.menu_cursor && d.button_slide == 1.0f)
            dealer_draw_at(ui, b.highlight_texture, x, y, 259, kDealerWhite, flash);
        // The minimum stops each button at its place: one starting at -400 with x 40 is at 0 when
        // the slide is 0.5 and rests from 0.55 on.
        dealer_draw_at(ui, b.texture, std::min(x, start + 800.0f * d.button_slide), y, 258);
    }
}

} // namespace

void dealer_machine_menu_draw(Ui& ui, const DealerScreen& d)
{
    dealer_draw_at(ui, 1194, 187.0f, 220.0f, 258);
    LayoutSprite row;
    ui_table_sprite(row, ui, kDealerLayout, "dealer_machine_menu_sprites", d.machine_menu_cursor);
    ui_draw_layout_sprite(ui, row);
}

void dealer_garage_labels_draw(const FrontEnd& front_end, Ui& ui, const DealerScreen& d, std::int32_t flash)
{
    dealer_draw_at(ui, 1206, 191.0f, 186.0f, 260);
    dealer_draw_at(ui, 1207, 201.0f, 224.0f, 261);
    dealer_draw_at(ui, 1207, 422.0f, 224.0f, 261, kDealerWhite, kSpriteMirrorX);
    const std::int32_t s = d.strip_shown;
    std::int32_t target = d.strip_garage;
    // Unrolls the target across the ends. From 0 to 9 it becomes -1, so the offset is 7 pixels to
    // the right per step instead of nine labels to the left.
    if (target == 9 && s == 0)
        target = -1;
    else if (target == 0 && s == 9)
        target = kDealerGarages;
    const std::int32_t k = d.strip_step;
    const bool scrolling = k != DealerScreen::kStripStill;
    // The offset uses the unrolled target. After the last step it puts the chosen label in the
    // centre, even before strip_shown has caught up.
    const float offset = float(s - target) * float(k) * kDealerStripStepPixels;
    if (scrolling) {
        const bool rightwards = s < target;
        dealer_draw_at(ui, 1207, rightwards ? 422.0f : 201.0f, 224.0f, 261, kDealerOrange,
                       rightwards ? kSpriteMirrorX : 0u);
    }
    const std::uint32_t flash_bit = std::uint32_t(flash & 1) << kDealerFlashShift;
    for (std::int32_t i = -2; i <= 2; ++i) {
        // Wraps the neighbours too: garage 0 has 9 on its left.
        const std::int32_t g = (((s + i) % kDealerGarages) + kDealerGarages) % kDealerGarages;
        const std::int32_t m = front_end.world != nullptr
                                   ? garage_mark_if_owned(*front_end.catalogue, front_end.world->garages, g)
                                   : kGarageOutOfRange;
        const bool empty_owned = (m & kGarageEmpty) != 0;
        const std::int32_t label = dealer_table_int(ui, "dealer_garage_labels", g);
        // The pulsing label has a fixed place in the centre, so it is left out while the strip
        // moves.
        if (!scrolling && g == d.strip_garage)
            dealer_draw_at(ui, label, kDealerLabelX, kDealerLabelY, 259,
                           empty_owned ? kDealerOrange : kDealerDark, flash_bit);
        SpriteDraw sprite = ui_sprite(ui, label);
        sprite.x = kDealerLabelSpacing * float(i) + offset + kDealerLabelX;
        sprite.y = kDealerLabelY;
        sprite.blend = 258;
        sprite.color = empty_owned ? kDealerWhite : kDealerDark;
        // The clip cuts the outer labels off at the edges of the window between the arrows.
        ui_draw_sprite_clipped(ui, sprite, 219.0f, 218.0f, 420.0f, 258.0f);
    }
}

void dealer_backdrop_draw(Ui& ui, DealerScreen& d, float margin)
{
    // The reach grows by twice the margin up to 32 and by the margin plus 32 after that: 20 gives
    // 40, and 100 gives 132.
    const float w = margin + std::min(margin, kDealerMarginMost);
    float x = d.backdrop_x;
    std::int32_t n = d.backdrop_phase;
    for (int count = 0; count < kDealerBackdropMostStrips; ++count) {
        // At least three strips are drawn, then more until the right edge is covered.
        if (count >= 3 && !(x < kDealerBackdropRight + w))
            break;
        const std::int32_t texture = dealer_backdrop_strip(ui, d, n);
        const float width = float(ui_texture_width(ui, texture));
        // A strip without width would never move x on, so the run ends there.
        if (width <= 0.0f)
            break;
        dealer_draw_at(ui, texture, x, 0.0f, 1, kDealerBackdropColour);
        x += width;
        ++n;
    }
    x = d.backdrop_x;
    n = d.backdrop_phase - 1;
    for (int count = 0; count < kDealerBackdropMostStrips && x > kDealerBackdropLeft - w; ++count) {
        const std::int32_t texture = dealer_backdrop_strip(ui, d, n);
        const float width = float(ui_texture_width(ui, texture));
        if (width <= 0.0f)
            break;
        // x is a strip's left edge, so going left it must move by the width before the draw.
        x -= width;
        dealer_draw_at(ui, texture, x, 0.0f, 1, kDealerBackdropColour);
        --n;
    }
    d.backdrop_x -= 0.5f;
    const float first = float(ui_texture_width(ui, dealer_backdrop_strip(ui, d, d.backdrop_phase)));
    // Once the first strip has gone past, its width is added back and the phase moves on, so the
    // picture does not jump: with a width of 256, -256 becomes 0 and the next strip takes its
    // place.
    if (first > 0.0f && d.backdrop_x <= -first) {
        d.backdrop_x += first;
        d.backdrop_phase = (d.backdrop_phase + 1) % 4;
    }
}

void dealer_screen_draw(FrontEnd& front_end, Ui& ui, DealerScreen& d, std::int32_t flash)
{
    const std::uint32_t flash_bit = std::uint32_t(flash & 1) << kDealerFlashShift;
    // Stepped before the logo is drawn, so a new plate shows its first change in this same frame.
    dealer_logo_fade_step(d);
    const float margin = ui.renderer != nullptr ? renderer_view_params(*ui.renderer, -1).widen : 0.0f;
    dealer_backdrop_draw(ui, d, margin);
    if (const LayoutTable* rows = ui_find_table(ui, kDealerLayout, "dealer_screen_rows")) {
        for (const std::vector<double>& row : rows->row_numbers) {
            if (row.size() > 12) {
                // Columns 10 to 12 hold one texture for each dealer. Only the first row long
                // enough to have them is used.
                const std::size_t at = std::size_t(std::clamp(d.dealer, 0, 2) + 10);
                dealer_draw_at(ui, std::int32_t(row[at]), 0.0f, 0.0f, 258);
                break;
            }
        }
    }
    dealer_draw_at(ui, dealer_table_int(ui, "dealer_bottom_panels", d.dealer), 0.0f, 376.0f, 257);
    dealer_logo_draw(ui, d);
    SpriteDraw bar = ui_sprite(ui, 1212);
    bar.y = 350.0f;
    bar.scale_x = 100.0f;
    ui_draw_sprite(ui, bar);
    PopScale pop;
    ui_pop_in_curve(pop, 5, 10, d.pop_in);
    // Nothing is drawn while the curve still gives a zero scale.
    if (pop.h > 0.0f && pop.v > 0.0f) {
        SpriteDraw panel = ui_sprite(ui, dealer_table_int(ui, "dealer_profile_panel_block", d.dealer + 13));
        panel.x = 318.0f;
        panel.y = 212.0f;
        panel.scale_x = pop.h;
        panel.scale_y = pop.v;
        panel.flags |= kSpriteCentred;
        panel.blend = 258;
        ui_draw_sprite(ui, panel);
    }
    // The value is read before it moves on, so the first frame after a cursor move starts at 0. At
    // 0.05 a call the crossfade takes about twenty calls.
    const float fade = d.button_fade;
    d.button_fade = std::min(1.0f, d.button_fade + 0.05f);
    // Slides in from the left: -400 at 0, -200 at 0.5 and 0 at 1.
    dealer_draw_at(ui, 1213, 400.0f * d.bar_slide - 400.0f, 385.0f, 257);
    if (d.plate != -1)
        dealer_draw_at(ui, dealer_table_int(ui, "dealer_machine_plates", d.dealer), 40.0f, 284.0f, 257);
    dealer_menu_buttons_draw(ui, d, fade, flash_bit);
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, 264);
        ui_draw_money_box(ui, *front_end.world, 264);
    }
    if (d.plate != -1) {
        dealer_draw_at(ui, 3723, 416.0f, 330.0f, 257);
        ui_draw_number_suffix(ui, dealer_machine_price(front_end, d, d.plate), 570, 330, 257, 10,
                              kDealerPriceColour);
    }
}
