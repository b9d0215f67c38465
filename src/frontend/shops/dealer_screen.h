#pragma once

#include <array>
#include <cstdint>

#include "frontend/screen_head.h"

// A menu button of the dealer: its picture and the one drawn over it when it has the cursor.
struct DealerButton {
    std::int32_t highlight_texture = -1;
    std::int32_t texture = -1;
};

// The dealer (state 34), which sells whole ready-made machines; its frame draws from these
// fields, its update moves them.
struct DealerScreen : ScreenHead {
    static constexpr std::int32_t kOffers = 3;
    static constexpr std::int32_t kButtons = 5;
    static constexpr std::int32_t kLogoTrail = 15;
    static constexpr std::int32_t kStripStill = 8;

    std::int32_t dealer = 0;                                      // which of the three dealers, 0..2
    std::int32_t plate = -1;                                      // the machine plate shown, 0..2; -1 none
    std::array<std::int32_t, kOffers> machines{-1, -1, -1};       // ready-made machine ids on offer
    std::array<std::int32_t, kOffers> offer_textures{-1, -1, -1}; // their menu-button pictures
    std::int32_t menu_cursor = 1;                                 // 1..3
    std::int32_t previous_menu_cursor = 1;                        // 1..3
    std::array<DealerButton, kButtons> buttons{};
    std::int32_t machine_menu_cursor = 0;
    // The garage strip: the garage chosen, the one shown and the scroll step toward it.
    std::int32_t strip_garage = 0;
    std::int32_t strip_shown = 0;
    std::int32_t strip_step = kStripStill;
    float backdrop_x = 0.0f;
    std::int32_t backdrop_phase = 0;           // 0..3
    std::array<float, kLogoTrail> logo_fade{}; // newest first
    float bar_slide = 0.0f;                    // 0..1
    float button_slide = 0.0f;                 // 0..1
    float button_fade = 0.0f;                  // 0..1, raised by the frame
    std::int32_t pop_in = 0;
};
