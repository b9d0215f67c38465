/*
 * Moves each live piece by two steps of its velocity, then lowers the velocity by gravity and
 * shortens its life.
 */
#include "battle/effects/fx_debris.h"

#include "battle/effects/fx_state.h"

namespace {

constexpr float kDebrisUpdateGravity = 0.010888889f; // per effects update
constexpr float kDebrisUpdateSteps = 2.0f;

} // namespace

void debris_update(FxState& fx)
{
    for (FxShell& piece : fx.debris) {
        if (piece.life == 0.0f)
            continue;
        piece.previous_position = {piece.matrix[12], piece.matrix[13], piece.matrix[14]};
        piece.matrix[12] += kDebrisUpdateSteps * piece.velocity.x;
        piece.matrix[13] += kDebrisUpdateSteps * piece.velocity.y;
        piece.matrix[14] += kDebrisUpdateSteps * piece.velocity.z;
        piece.velocity.y -= kDebrisUpdateGravity;
        piece.life -= kDebrisUpdateSteps;
        // Only a life of exactly 0 frees the slot; a negative one would keep the piece moving.
        if (piece.life < 0.0f)
            piece.life = 0.0f;
    }
}
