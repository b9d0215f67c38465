#pragma once

#include <cstdint>

// The fixed textures and places of the fight's pause and warning pictures.
inline constexpr std::int32_t kPauseCoverTexture = 3708; // also the letterbox bars
inline constexpr std::int32_t kWarningNearTexture = 3711;
inline constexpr std::int32_t kWarningFarTexture = 3712;
inline constexpr std::int32_t kPauseCaptionTexture = 3714;
inline constexpr std::int32_t kPauseContinueTexture = 3727;
inline constexpr std::int32_t kPauseQuitTexture = 3728;
inline constexpr std::int32_t kPauseBoxTexture = 3761;

struct PausePlace {
    float x;
    float y;
};
inline constexpr PausePlace kPauseContinuePlace = {272.0f, 226.0f};
inline constexpr PausePlace kPauseQuitPlace = {272.0f, 248.0f};
