/*
 * Keeps, between effects updates, the emitter handles of the craft and its families together with
 * the craft's current and previous matrices.
 */
#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"
#include "battle/effects/fx_follower.h"
#include "battle/effects/fx_identity.h"
#include "model/mat4.h"

// The effects of the stage craft and of picked-up items.
struct FxCraft {
    // One handle for each point that the craft groups start, 0 to 5; point 6 is only the families'
    // anchor.
    static constexpr int kCraftPoints = 6;
    static constexpr int kFamilyEmitters = 18; // 17 and a spare slot
    static constexpr int kFollowers = 3;

    EmitterHandle craft_emitters[kCraftPoints] = {kNoEmitter, kNoEmitter, kNoEmitter,
                                                  kNoEmitter, kNoEmitter, kNoEmitter};
    Mat4 craft_matrix = kFxIdentity;
    Mat4 craft_previous_matrix = kFxIdentity;
    std::int32_t craft_state = 0;
    EmitterHandle family_emitters[kFamilyEmitters] = {
        kNoEmitter, kNoEmitter, kNoEmitter, kNoEmitter, kNoEmitter, kNoEmitter,
        kNoEmitter, kNoEmitter, kNoEmitter, kNoEmitter, kNoEmitter, kNoEmitter,
        kNoEmitter, kNoEmitter, kNoEmitter, kNoEmitter, kNoEmitter, kNoEmitter};
    // Entry k - 1 is for family k; the starting -1 leaves it where family k - 1 is.
    std::int32_t family_codes[3] = {-1, -1, -1};
    std::int32_t family_flags[4] = {};
    FxFollower followers[kFollowers];

    friend bool operator==(const FxCraft&, const FxCraft&) = default;
};
