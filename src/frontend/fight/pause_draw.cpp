/*
 * Draws the pause picture and the letterbox bars as sprites queued on the Ui, keeping no state
 * between calls. Both stretch the same cover texture past the screen's edges, tinted
 * half-transparent for the pause and solid black for the bars. pause_draw then adds either the
 * caption or the menu box with its two items.
 */
#include "frontend/fight/pause_draw.h"

#include "frontend/fight/pause_textures.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"

namespace {

constexpr std::int32_t kCoverLayer = 4096;
constexpr std::int32_t kBoxLayer = 4097;
constexpr std::int32_t kItemLayer = 4098;
constexpr std::uint32_t kCoverColour = 0x80000000u;
constexpr std::uint32_t kPauseGrey = 0xFF808080u;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr float kBarTravel = 32.0f; // how far a bar slides off the screen
constexpr float kFullLetterbox = 30.0f;

void pause_sprite_at(Ui& ui, std::int32_t texture, float x, float y, std::int32_t layer, std::uint32_t colour,
                     std::uint32_t flags)
{
    SpriteDraw s = ui_sprite(ui, texture);
    s.x = x;
    s.y = y;
    s.blend = layer;
    s.color = colour;
    // Added to the flags ui_sprite has already set, not put in their place.
    s.flags |= flags;
    ui_draw_sprite(ui, s);
}

void draw_item(Ui& ui, std::int32_t texture, const PausePlace& place, bool lit)
{
    pause_sprite_at(ui, texture, place.x, place.y, kItemLayer, lit ? 0xFFFFFFFFu : kPauseGrey,
                    lit ? kSpritePulse : 0u);
}

} // namespace

void pause_draw(Ui& ui, std::int32_t cursor, bool options_open)
{
    SpriteDraw cover = ui_sprite(ui, kPauseCoverTexture);
    cover.x = -32.0f;
    cover.y = -32.0f;
    cover.scale_x = 22.0f;
    cover.scale_y = 17.0f;
    cover.color = kCoverColour;
    cover.blend = kCoverLayer;
    cover.flags |= kSpriteWholeScreen;
    ui_draw_sprite(ui, cover);
    // The cover is already drawn by now, so the picture stays dimmed behind the options screen.
    if (options_open)
        return;
    if (cursor == -1) {
        pause_sprite_at(ui, kPauseCaptionTexture, 320.0f, 240.0f, kBoxLayer, 0xFFFFFFFFu, kSpriteCentred);
        return;
    }
    pause_sprite_at(ui, kPauseBoxTexture, 261.0f, 193.0f, kBoxLayer, 0xFFFFFFFFu, 0u);
    // A cursor of 2 or more lights neither item, which suits menus that list further items after
    // quit.
    draw_item(ui, kPauseContinueTexture, kPauseContinuePlace, cursor == 0);
    draw_item(ui, kPauseQuitTexture, kPauseQuitPlace, cursor == 1);
}

void letterbox_draw(Ui& ui, std::int32_t letterbox)
{
    // The shift drops the fraction, so the bars move in whole steps. At size 30 b is 0 and they
    // sit at -32 and 400; at 15 b is 16, giving -48 and 416; at 0 they are a full 32 further out.
    const float amount = float(letterbox >> 16);
    const float b = kBarTravel * (kFullLetterbox - amount) / kFullLetterbox;
    for (const float y : {-32.0f - b, 400.0f + b}) {
        SpriteDraw bar = ui_sprite(ui, kPauseCoverTexture);
        bar.x = -32.0f;
        bar.y = y;
        bar.scale_x = 22.0f;
        bar.scale_y = 3.5f;
        bar.color = kBlack;
        bar.blend = kBlendTop;
        bar.flags |= kSpriteWholeScreen;
        ui_draw_sprite(ui, bar);
    }
}
