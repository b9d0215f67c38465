/*
 * Draws name banners that slide in from either side, and plates with an icon on them. A banner's
 * place is worked out afresh on each draw from the Ui tick and the caller's start tick, so nothing
 * is stored between frames. The plate and its name take the same offset and so move as one. The
 * garage banner looks up the selected garage's name and then takes the left or right path.
 */
#include "ui/widgets/ui_banners.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kBannerLeft = 3080;
constexpr std::int32_t kBannerRight = 871;
constexpr std::int32_t kBannerIconPlate = 3122;
constexpr std::int32_t kBannerUpdates = 8;
constexpr float kBannerLeftFrom = -320.0f;
constexpr float kBannerRightFrom = 688.0f;
constexpr std::int32_t kBannerRightAt = 370;
// Where the name sits from the slide's x (the right banner's before its 370) and from y.
constexpr std::int32_t kBannerLeftNameX = 106;
constexpr std::int32_t kBannerLeftNameY = 5;
constexpr std::int32_t kBannerRightNameX = 446;
constexpr std::int32_t kBannerRightNameY = 8;
constexpr std::int32_t kBannerNotShown = -1;
constexpr std::uint32_t kBannerNameColour = 0xFFF0F0F0u;
constexpr std::int32_t kBannerNameCodes = 9;
constexpr std::int32_t kBannerLayerBase = 256; // the name's glyphs go one above the banner

void banner_sprite(Ui& ui, std::int32_t texture, std::int32_t x, std::int32_t y, std::int32_t blend)
{
    SpriteDraw sprite = ui_sprite(ui, texture);
    sprite.x = float(x);
    sprite.y = float(y);
    sprite.blend = blend;
    ui_draw_sprite(ui, sprite);
}

// How far of the slide is left, 1 at the start to 0 once in: eight updates at any cadence.
float banner_left_to_go(const Ui& ui, std::int32_t start)
{
    // The length is counted in ticks, so it grows with the ticks per update: at 2 ticks an update
    // the slide lasts 16 ticks, and 4 ticks in, 12 / 16 = 0.75 of it is left.
    const std::int32_t d = kBannerUpdates * ui_cadence_ticks(ui.cadence);
    std::int64_t e = std::int64_t(ui.tick) - start;
    // A start that is long past, or still ahead of the tick, counts as finished, so the banner
    // stands at its resting place.
    if (e > d || e < 0)
        e = d;
    return float(d - e) / float(d);
}

void banner_name(Ui& ui, std::span<const std::int16_t> name_field, std::int32_t x, std::int32_t y,
                 std::int32_t blend)
{
    const std::vector<std::int16_t> codes = codes_from_name(name_field);
    ui_draw_text(ui, codes, x, y, blend - kBannerLayerBase, kGlyphCell, kGlyphCell, kBannerNameColour,
                 kBannerNameCodes, 0);
}

void draw_right_banner(Ui& ui, std::span<const std::int16_t> name_field, std::int32_t start, std::int32_t y,
                       std::int32_t blend)
{
    if (start == kBannerNotShown)
        return;
    // The offset shrinks from 688 to 0 by 86 an update, so halfway in it is 344 and the plate
    // stands at 344 + 370 = 714.
    const auto r = std::int32_t(std::trunc(banner_left_to_go(ui, start) * kBannerRightFrom));
    banner_sprite(ui, kBannerRight, r + kBannerRightAt, y, blend);
    // The name's offset already includes the plate's 370, which leaves the name 446 - 370 = 76 to
    // the right of the plate's x.
    banner_name(ui, name_field, r + kBannerRightNameX, y + kBannerRightNameY, blend);
}

} // namespace

void ui_draw_slide_banner(Ui& ui, std::span<const std::int16_t> name_field, std::int32_t start,
                          std::int32_t y, std::int32_t blend)
{
    if (start == kBannerNotShown)
        return;
    // The offset runs from -320 up to 0, 40 an update, and the plate comes to rest at x 0.
    const auto x = std::int32_t(std::trunc(banner_left_to_go(ui, start) * kBannerLeftFrom));
    banner_sprite(ui, kBannerLeft, x, y, blend);
    banner_name(ui, name_field, x + kBannerLeftNameX, y + kBannerLeftNameY, blend);
}

void ui_draw_garage_banner(Ui& ui, const World& world, std::int32_t start, std::int32_t y, std::int32_t blend,
                           bool from_right)
{
    const std::int32_t selected = world.garages.selected;
    // The selection is used as an array index below, so both ends are checked before the cast.
    if (selected < 0 || selected >= kGaragesCount)
        return;
    const std::array<std::int16_t, kGaragesNameCodes> name = world.garages.builds[std::size_t(selected)].name;
    if (from_right)
        draw_right_banner(ui, name, start, y, blend);
    else
        ui_draw_slide_banner(ui, name, start, y, blend);
}

void ui_draw_icon_plate(Ui& ui, std::int32_t x, std::int32_t y, std::int32_t blend, std::int32_t icon,
                        std::int32_t dx)
{
    banner_sprite(ui, kBannerIconPlate, x, y, blend);
    banner_sprite(ui, icon, x + dx, y + 2, blend);
}
