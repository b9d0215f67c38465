#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/pointer/sprite_rect.h"

struct PartCatalogue;
struct Ui;

// The chips of a shop as a row of cards sliding left and right, the chosen one in the middle,
// with an exit button beside the row. Each screen keeps its own state and constants.

inline constexpr std::int32_t kCarouselSlideFrames = 8;
inline constexpr std::int32_t kCarouselIntroFrames = 16;
inline constexpr std::int32_t kCarouselRingStart = 10;

struct ChipCarouselState {
    std::int32_t cursor = 0;                   // the chosen chip, 0..n-1
    std::int32_t shown = 0;                    // the chip drawn in the middle; follows cursor after a slide
    std::int32_t slide = kCarouselSlideFrames; // frames of the running slide; 8 or more: none
    std::int32_t direction = 0;                // -1 the row moves left, +1 right
    std::uint8_t exit_selected = 0;            // the exit button has the focus
    std::int32_t intro = 0;                    // frames of the opening, 0..16
    std::array<std::int32_t, 4> rings{kCarouselRingStart, kCarouselRingStart, kCarouselRingStart,
                                      kCarouselRingStart}; // fade-ins by distance from the middle
    std::int32_t scroll = 0;                               // the scrolling strip, -48..107
};

struct ChipCarouselConstants {
    std::int32_t spacing = 0;
    std::int32_t cyclic = 0;
    std::int32_t card_back = -1;
    std::int32_t intro_picture = -1;
    std::int32_t middle_frame = -1;
    std::int32_t left_arrow = -1;
    std::int32_t right_arrow = -1;
    std::int32_t strip = -1;
    std::int32_t left_cap = -1;
    std::int32_t right_cap = -1;
    std::int32_t footer = -1;
    std::int32_t footer_x = 0;
    std::int32_t footer_y = 0;
    std::int32_t exit_button = -1;
    std::int32_t exit_lit = -1;
    std::int32_t exit_x = 0;
    std::int32_t exit_y = 0;
};

// The tuning shop's row: cards 150 apart, not wrapping.
inline constexpr ChipCarouselConstants kTuningCarousel{150,  0,    2721, 2717, 2714, 2709, 2725, 2723, 2708,
                                                       2724, 2732, 121,  282,  2705, 2706, 436,  323};

// One card. Named apart from the catalogue's chip row, which it points at.
struct CarouselChip {
    std::int32_t part = -1; // chip catalogue row
    std::int32_t tune = 0;
    std::int32_t slot = -1; // owned-part slot or stock entry
    std::vector<std::int16_t> name;
    std::int32_t price = 0;
};

// The state a screen opens its carousel with.
void chip_carousel_open(ChipCarouselState& state);
// One update of the carousel's input over n chips: 0 nothing, 2 the exit focus changed, +1 or
// -1 the cursor moved.
std::int32_t chip_carousel_input(Ui& ui, ChipCarouselState& state, std::int32_t n, bool cyclic,
                                 const SpriteRect& exit_rect);
// Input is taken only once every ring has faded in and no slide runs.
bool chip_carousel_ready(const ChipCarouselState& state);

// Where and how one card draws.
struct CarouselCard {
    std::int32_t chip = 0; // index into the rows
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
    std::int32_t grey = 255;
    float alpha = 255.0f;
};
// The cards of this draw, left to right.
std::vector<CarouselCard> chip_carousel_cards(const ChipCarouselConstants& constants,
                                              const ChipCarouselState& state, std::int32_t n, bool dim);
void chip_carousel_draw(Ui& ui, const PartCatalogue& catalogue, const ChipCarouselConstants& constants,
                        ChipCarouselState& state, std::span<const CarouselChip> rows, bool active,
                        bool pulse);
