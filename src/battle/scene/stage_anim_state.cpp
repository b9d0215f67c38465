/*
 * Steps the stage's angle, blink and scroll by fixed amounts per tick, keeps the last angle for
 * blending and raises the flag that makes the next refresh rewrite the moving meshes.
 */
#include "battle/scene/stage_anim_state.h"

#include <cmath>

namespace {

constexpr float kAnimTwoPi = 6.2831855f;
constexpr float kTurnPerTick = 0.00025f;
constexpr float kBlinkPerTick = 0.01f;
constexpr float kScrollPerTick[2] = {0.00025f, 0.0005f};

} // namespace

void stage_anim_phases_advance(StageAnimState& state)
{
    state.previous_angle = state.angle;
    const float angle = state.angle + kTurnPerTick;
    if (angle >= kAnimTwoPi) {
        // Both shift so the frame blend between them stays continuous.
        state.angle = angle - kAnimTwoPi;
        state.previous_angle -= kAnimTwoPi;
    } else {
        state.angle = angle;
    }
    state.blink -= kBlinkPerTick;
    // A sawtooth: it fades for about 100 ticks, then jumps straight back to full.
    if (state.blink < 0.0f)
        state.blink = 1.0f;
    // The remainder keeps the offset below 1, so it doesn't lose float precision over a long run.
    for (int i = 0; i < 2; ++i)
        state.scroll[i] = std::fmod(state.scroll[i] + kScrollPerTick[i], 1.0f);
    state.refresh = 1;
}

const StageAnimMesh* stage_anim_mesh_find(const StageAnimState& state, std::int32_t object)
{
    for (const StageAnimMesh& mesh : state.meshes) {
        if (mesh.object == object)
            return &mesh;
    }
    return nullptr;
}
