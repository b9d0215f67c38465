/*
 * Draws each shown bubble as a scaled, turned and placed model, then writes its animation values
 * into the draw items just added.
 */
#include "battle/effects/fx_bubbles_draw.h"

#include <bit>

#include "battle/effects/fx_draws.h"
#include "battle/effects/fx_state.h"
#include "model/mat4_transform.h"

namespace {

constexpr std::int32_t kBubbleModel = 1051;
constexpr std::uint32_t kBubbleFlags = 0x100020;
constexpr std::uint32_t kBubbleTint = 0x64FFFFFF;

} // namespace

void bubbles_draw(const FxState& fx, const Mat4& view, std::vector<DrawItem>& items, float fraction)
{
    for (const FxBubble& b : fx.bubbles) {
        if (!b.shown)
            continue;
        // Only the position is blended: x going from 2 to 4 at fraction 0.25 gives 2.5. Heading
        // and size are used as captured.
        const Vec3f p{b.prev_position.x + (b.position.x - b.prev_position.x) * fraction,
                      b.prev_position.y + (b.position.y - b.prev_position.y) * fraction,
                      b.prev_position.z + (b.position.z - b.prev_position.z) * fraction};
        Mat4 size;
        Mat4 turn;
        Mat4 place;
        Mat4 turned;
        Mat4 m;
        mat4_scale(size, b.size, b.size, b.size);
        mat4_rotation_y(turn, b.phase + b.heading);
        mat4_translation(place, p.x, p.y, p.z);
        // Size, then turn, then place; with the translation last, neither of the others moves the
        // centre.
        mat4_multiply(turned, size, turn);
        mat4_multiply(m, turned, place);
        const std::size_t first =
            fx_model_draw(fx.assets, kBubbleModel, m, 9, kBubbleFlags, kBubbleTint, view, items);
        for (std::size_t i = first; i < items.size(); ++i) {
            // The words carry the float's bits; a numeric conversion would cut an opacity of 0.3
            // to 0.
            items[i].effect_params[0] = std::bit_cast<std::uint32_t>(b.opacity);
            items[i].effect_params[1] = std::bit_cast<std::uint32_t>(b.scroll);
            items[i].effect_params[2] = std::bit_cast<std::uint32_t>(b.wave);
        }
    }
}
