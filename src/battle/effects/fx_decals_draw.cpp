/*
 * Draws each shown decal as the model of its frame, growing as it ages, and writes its place and
 * fade into the items just added.
 */
#include "battle/effects/fx_decals_draw.h"

#include <bit>

#include "battle/effects/fx_draws.h"
#include "battle/effects/fx_state.h"
#include "model/mat4_transform.h"

namespace {

constexpr std::int32_t kDecalFirstModel = 1021;
constexpr std::int32_t kDecalBucket = 6;

} // namespace

void decals_draw(const FxState& fx, const Mat4& view, std::vector<DrawItem>& items)
{
    for (const FxDecal& d : fx.decals) {
        if (d.frame < 0)
            continue;
        // Frame 0 gives 0.1 and frame 29 about 0.148; the height scale stays at 0.2.
        const float s = float(d.frame) / 30.0f * 0.05f + 0.1f;
        Mat4 grow;
        mat4_scale(grow, s, 0.2f, s);
        Mat4 m;
        mat4_multiply(m, grow, d.matrix);
        const std::size_t first = fx_model_draw(fx.assets, kDecalFirstModel + d.frame, m, kDecalBucket, 0,
                                                0xFFFFFFFFu, view, items);
        // fx_model_draw returns the old item count when it adds nothing, and the loop then does
        // nothing.
        for (std::size_t i = first; i < items.size(); ++i)
            items[i].effect_params = {
                std::bit_cast<std::uint32_t>(d.matrix[12]), std::bit_cast<std::uint32_t>(d.matrix[13]),
                std::bit_cast<std::uint32_t>(-d.matrix[14]), 0u, std::bit_cast<std::uint32_t>(d.fade)};
    }
}
