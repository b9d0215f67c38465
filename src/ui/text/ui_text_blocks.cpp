/*
 * Fills message boxes from layout rows, then opens and draws them with their text and buttons.
 * Drawing also drives the animation: each text_block_draw shows the box at its current scale and
 * then grows it, until both scales reach 1 and done is set. The confirm and choice draws run that
 * step first and add their buttons once done is set. The rectangle functions use the same place
 * tables as the draws, so both agree on where a button is.
 */
#include "ui/text/ui_text_blocks.h"

#include <algorithm>

#include "ui/layouts/ui_layout.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/text_block.h"
#include "ui/text/text_layer.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"

namespace {

constexpr std::int32_t kBlockPlainBox = 3725;
constexpr std::int32_t kBlockStyledBox = 3726;
// The two extras of styles 1, 2 and 3.
constexpr std::int32_t kBlockExtras[3][2] = {{3155, 1224}, {3159, 1225}, {3168, 1226}};
// Offsets from the box's cx and cy, one pair for each extra.
constexpr float kBlockExtraPlaces[2][2] = {{-200.0f, -66.0f}, {124.0f, -27.0f}};
constexpr std::int32_t kBlockConfirm = 3099;
constexpr std::int32_t kBlockConfirmPulse = 3100;
constexpr std::int32_t kBlockLeftChoice = 3717;
constexpr std::int32_t kBlockLeftLit = 3718;
constexpr std::int32_t kBlockRightChoice = 3715;
constexpr std::int32_t kBlockRightLit = 3716;

// Button places for style 0, then for the other styles.
struct BlockPlace {
    float x;
    float y;
};
constexpr BlockPlace kBlockConfirmAt[2] = {{273.0f, 297.0f}, {235.0f, 282.0f}};
constexpr BlockPlace kBlockLeftAt[2] = {{223.0f, 297.0f}, {186.0f, 282.0f}};
constexpr BlockPlace kBlockRightAt[2] = {{322.0f, 297.0f}, {281.0f, 282.0f}};

constexpr std::int32_t kBlockBoxBlend = 258;
constexpr std::int32_t kBlockButtonBlend = 259;
constexpr std::int32_t kBlockOverlayBlend = 260;
constexpr std::int32_t kBlockMostCodes = 46;
constexpr float kBlockClosed = 0.1f;
constexpr float kBlockGrowX = 0.15f;
constexpr float kBlockGrowY = 0.3f;
constexpr std::int32_t kBlockOpenBank = 0;
constexpr std::int32_t kBlockOpenCue = 12;

BlockPlace block_place(const BlockPlace (&places)[2], const TextBlock& block)
{
    // Style 0 uses the first place unless alternative_placement is set; every other style uses the
    // second.
    return places[block.style == 0 && !block.alternative_placement ? 0 : 1];
}

void block_sprite(Ui& ui, std::int32_t texture, BlockPlace at, std::int32_t blend, std::uint32_t flags = 0)
{
    SpriteDraw sprite = ui_sprite(ui, texture);
    sprite.x = at.x;
    sprite.y = at.y;
    sprite.blend = blend;
    sprite.flags |= flags;
    ui_draw_sprite(ui, sprite);
}

} // namespace

void ui_text_block(TextBlock& out, Ui& ui, std::string_view file, std::string_view table, std::int32_t n)
{
    out = TextBlock{};
    const TextLayer* layer = ui_table_text_layer(ui, file, table, n);
    if (layer == nullptr)
        return;
    for (int i = 0; i < kTextBlockLines; ++i)
        out.lines[i].assign(layer->lines[i].begin(), layer->lines[i].end());
    out.x = layer->x;
    out.y = layer->y;
    out.text_layer = layer->text_layer;
    out.size = layer->size;
    out.step = layer->step;
    out.color = layer->color;
    out.style = layer->style;
    out.blend = layer->blend;
    out.cx = layer->cx;
    out.cy = layer->cy;
    out.sx = layer->sx;
    out.sy = layer->sy;
    out.done = layer->done;
    out.active = true;
}

void ui_hide_text_block(TextBlock& block)
{
    // The scales must be exactly kBlockClosed, since text_block_draw compares against that value
    // to know that an opening starts. The block stays active, so the next draw reopens it.
    block.done = false;
    block.sx = kBlockClosed;
    block.sy = kBlockClosed;
}

void text_block_draw(Ui& ui, TextBlock& block)
{
    // This sees done as the previous draw left it, so the text first appears one draw after the
    // box reaches full size.
    if (block.done) {
        for (int i = 0; i < kTextBlockLines; ++i) {
            if (!block.lines[i].empty())
                ui_draw_text(ui, block.lines[i], block.x, block.y + i * block.step, block.text_layer + 1,
                             block.size, block.step, block.color, kBlockMostCodes, 0);
        }
    }
    SpriteDraw box = ui_sprite(ui, block.style == 0 ? kBlockPlainBox : kBlockStyledBox);
    box.x = block.cx;
    box.y = block.cy;
    box.scale_x = block.sx;
    box.scale_y = block.sy;
    box.blend = block.blend + kBlockBoxBlend;
    box.flags |= kSpriteCentred;
    ui_draw_sprite(ui, box);
    // The range check also guards the table below, which has rows for styles 1 to 3 only.
    if (block.done && block.style >= 1 && block.style <= 3) {
        for (int k = 0; k < 2; ++k)
            block_sprite(ui, kBlockExtras[block.style - 1][k],
                         {block.cx + kBlockExtraPlaces[k][0], block.cy + kBlockExtraPlaces[k][1]},
                         block.blend + kBlockButtonBlend);
    }
    // Tested before the scales grow, so the sound plays on the first draw of an opening and not on
    // the following ones.
    if (block.sx == kBlockClosed && block.sy == kBlockClosed)
        ui_play_sound(ui, kBlockOpenBank, kBlockOpenCue);
    // From 0.1 the height fills in about three draws and the width in about six. The clamp gives
    // exactly 1, which the equality test below relies on.
    block.sx = std::min(block.sx + kBlockGrowX, 1.0f);
    block.sy = std::min(block.sy + kBlockGrowY, 1.0f);
    if (block.sx == 1.0f && block.sy == 1.0f)
        block.done = true;
}

void ui_draw_text_block(Ui& ui, TextBlock& block)
{
    if (block.active)
        text_block_draw(ui, block);
}

void ui_draw_text_block_confirm(Ui& ui, TextBlock& block)
{
    if (block.active)
        text_block_draw(ui, block);
    // The draw above may just have set done, so the button can appear on the very draw that
    // completes the opening, one before the text.
    if (!block.done)
        return;
    const BlockPlace at = block_place(kBlockConfirmAt, block);
    block_sprite(ui, kBlockConfirm, at, block.blend + kBlockButtonBlend);
    block_sprite(ui, kBlockConfirmPulse, at, block.blend + kBlockOverlayBlend, kSpritePulseHigh);
}

void ui_draw_text_block_choice(Ui& ui, TextBlock& block, bool right)
{
    if (block.active)
        text_block_draw(ui, block);
    if (!block.done)
        return;
    const BlockPlace left_at = block_place(kBlockLeftAt, block);
    const BlockPlace right_at = block_place(kBlockRightAt, block);
    block_sprite(ui, kBlockLeftChoice, left_at, block.blend + kBlockButtonBlend);
    block_sprite(ui, kBlockRightChoice, right_at, block.blend + kBlockButtonBlend);
    // The lit sprite goes over its plain button at the same place, one blend value higher.
    if (right)
        block_sprite(ui, kBlockRightLit, right_at, block.blend + kBlockOverlayBlend);
    else
        block_sprite(ui, kBlockLeftLit, left_at, block.blend + kBlockOverlayBlend);
}

void ui_text_block_choice_rects(const Ui& ui, const TextBlock& block, std::array<SpriteRect, 2>& out)
{
    const BlockPlace left_at = block_place(kBlockLeftAt, block);
    const BlockPlace right_at = block_place(kBlockRightAt, block);
    // Done isn't looked at, so the rectangles are returned even while the box is closed or opening
    // and its buttons aren't drawn; a caller that cares must test done itself.
    out[0] = ui_sprite_rect(ui, kBlockLeftChoice, false, left_at.x, left_at.y);
    out[1] = ui_sprite_rect(ui, kBlockRightChoice, false, right_at.x, right_at.y);
}

SpriteRect ui_text_block_confirm_rect(const Ui& ui, const TextBlock& block)
{
    const BlockPlace at = block_place(kBlockConfirmAt, block);
    return ui_sprite_rect(ui, kBlockConfirm, false, at.x, at.y);
}
