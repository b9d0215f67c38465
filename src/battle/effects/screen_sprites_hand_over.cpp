/*
 * Appends copies of the effects' screen sprites to a frame, after pointing their three texture
 * entries at the right pictures. Without a view every sprite is passed on, the leading
 * screen_sprites_wide of them widened to 640 units. With a view only those leading sprites are,
 * rescaled from the 576 x 448 play area. The effects' state is only read, so it can be handed over
 * again for another view.
 */
#include "battle/effects/screen_sprites_hand_over.h"

#include <algorithm>

#include "battle/effects/fx_state.h"
#include "battle/effects/screen_sprite_textures.h"
#include "battle/effects/screen_sprite_view.h"

namespace {

constexpr std::size_t kHandOverTextureEntries = 548;
constexpr std::int32_t kHandOverPictureHandle = -2;
constexpr float kHandOverPlayWidth = 576.0f;
constexpr float kHandOverPlayHeight = 448.0f;

void screen_textures_set(const FxState& fx, std::vector<TextureSlot>& textures)
{
    if (textures.size() < kHandOverTextureEntries)
        textures.resize(kHandOverTextureEntries, TextureSlot{-1, 1, 1});
    textures[std::size_t(kFlareTexture)] = TextureSlot{fx.assets.textures[1], 128, 128};
    textures[std::size_t(kNoiseTexture)] = TextureSlot{fx.assets.textures[2], 128, 8};
    textures[std::size_t(kScreenTexture)] = TextureSlot{kHandOverPictureHandle, 640, 480};
}

// The lamps' fade dims the flare and the noise rows, not the picture's own strips.
void screen_sprite_fade(const FxState& fx, SpriteQuad& q)
{
    if (q.key == kNoiseTexture || q.key == kFlareTexture)
        q.alpha *= fx.lamp_fade;
}

} // namespace

void screen_sprites_hand_over(const FxState& fx, std::vector<SpriteQuad>& sprites,
                              std::vector<TextureSlot>& textures, const ScreenSpriteView* view)
{
    screen_textures_set(fx, textures);
    // The clamp comes before the cast: a negative count would become a huge unsigned one.
    const std::size_t wide = std::size_t(std::max(fx.screen_sprites_wide, 0));
    if (view == nullptr) {
        for (std::size_t i = 0; i < fx.screen_sprites.size(); ++i) {
            SpriteQuad q = fx.screen_sprites[i];
            screen_sprite_fade(fx, q);
            if (i < wide) {
                q.x = 0.0f;
                q.w = 640.0f;
                q.flags |= kSpriteFullWindow;
                if (q.key == kScreenTexture) {
                    q.src_x0 = 0.0f;
                    q.src_x1 = 640.0f;
                }
            }
            sprites.push_back(q);
        }
        return;
    }
    if (!view->shows_overlays || wide < 1)
        return;
    const float sx = view->width / kHandOverPlayWidth;
    const float sy = view->height / kHandOverPlayHeight;
    const float vx = view->rect[0];
    const float vy = view->rect[1];
    const float vw = view->rect[2];
    const float vh = view->rect[3];
    const std::size_t count = std::min(wide, fx.screen_sprites.size());
    for (std::size_t i = 0; i < count; ++i) {
        SpriteQuad q = fx.screen_sprites[i];
        // Heights scale about the 16-unit top margin: in a view 224 high sy is 0.5, so y 240
        // becomes 128.
        q.y = (q.y - 16.0f) * sy + 16.0f;
        q.w *= sx;
        q.h = std::max(1.0f, q.h * sy);
        q.view = view->index;
        screen_sprite_fade(fx, q);
        if (q.key == kScreenTexture) {
            // Source 32 lands on the view's left edge and 608 on its right: for a rect at x 320
            // and 320 wide they become 320 and 640.
            q.src_x0 = vx + (q.src_x0 - 32.0f) * vw / kHandOverPlayWidth;
            q.src_y0 = vy + (q.src_y0 - 16.0f) * vh / kHandOverPlayHeight;
            q.src_x1 = vx + (q.src_x1 - 32.0f) * vw / kHandOverPlayWidth;
            q.src_y1 = vy + (q.src_y1 - 16.0f) * vh / kHandOverPlayHeight;
        }
        sprites.push_back(q);
    }
}
