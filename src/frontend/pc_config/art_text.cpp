/*
 * Draws the measured frame rate as right-aligned text over a box stretched to fit it. The text is
 * measured first, because both the width of the box and the left edges follow from it.
 */
#include "frontend/pc_config/art_text.h"

#include <algorithm>
#include <string>

#include "frontend/pc_config/glyph_text.h"
#include "frontend/pc_config/gs_art.h"
#include "frontend/pc_config/pc_sprites.h"
#include "pc/settings/pc_settings.h"
#include "ui/sprites/ui_sprite.h"

namespace {

constexpr std::int32_t kReadoutLayer = 32766;
constexpr std::uint32_t kReadoutBoxColour = 0x90000000u;
constexpr float kReadoutRight = 604.0f; // the text's right edge
constexpr float kReadoutBoxHeight = 24.0f;

} // namespace

void gs_art_text_draw(Ui& ui, GlyphArt& art, const PcSettings& settings)
{
    if (settings.values.show_fps == 0)
        return;
    gs_art_report(art, ui);
    const std::string text = std::to_string(settings.measured_fps) + " FPS";
    const std::int32_t w = glyph_text_width(art, text);

    SpriteDraw box = ui_sprite(ui, kReadoutBoxTexture);
    // The sizes divide the scales below, so a width or height of 0 is raised to 1.
    const auto tw = float(std::max(ui_texture_width(ui, kReadoutBoxTexture), 1));
    const auto th = float(std::max(ui_texture_height(ui, kReadoutBoxTexture), 1));
    // For text 70 wide the box is 80 wide and starts at 528, the text runs from 534 to 604, and
    // the box ends at 608.
    box.scale_x = float(w + 10) / tw;
    box.scale_y = kReadoutBoxHeight / th;
    box.x = kReadoutRight - 6.0f - float(w);
    box.y = 18.0f;
    box.blend = kReadoutLayer;
    box.color = kReadoutBoxColour;
    ui_draw_sprite(ui, box);

    glyph_text_draw(ui, art, text, kReadoutLayer, 0xFFFFFFFFu, 0, kReadoutRight - float(w), 16.0f);
}
