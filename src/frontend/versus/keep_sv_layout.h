#pragma once

#include <array>
#include <cstdint>

#include "frontend/versus/keep_sv_screen.h"
#include "ui/pointer/sprite_rect.h"

// The versus-save screen's layout file and the places its input and drawing share.
inline constexpr const char* kKeepSvLayout = "keep_sv";

// Rows of keep_sv_sprites; each plate's and button's highlight is the next row.
inline constexpr std::int32_t kKeepSvLargePanelRow = 4;
inline constexpr std::int32_t kKeepSvSecondPanelRow = 5;
inline constexpr std::int32_t kKeepSvEmptyPlateRow = 6;
inline constexpr std::int32_t kKeepSvDamagedPlateRow = 20;
inline constexpr std::int32_t kKeepSvCursorFrameRow = 22;
inline constexpr std::int32_t kKeepSvUpFrameRow = 23;
inline constexpr std::int32_t kKeepSvUpArrowRow = 24;
inline constexpr std::int32_t kKeepSvDownFrameRow = 25;
inline constexpr std::int32_t kKeepSvDownArrowRow = 26;
inline constexpr std::int32_t kKeepSvKeepButtonRow = 27;
inline constexpr std::int32_t kKeepSvBackButtonRow = 29;
inline constexpr std::int32_t kKeepSvYesRow = 31;
inline constexpr std::int32_t kKeepSvNoRow = 33;
inline constexpr std::int32_t kKeepSvViewRow = 35;
inline constexpr std::int32_t kKeepSvDeleteRow = 37;
inline constexpr std::int32_t kKeepSvCancelRow = 39;
// The plate of body classes 0..5.
inline constexpr std::array<std::int32_t, 6> kKeepSvClassPlateRows = {10, 12, 8, 16, 18, 14};

// The seven plate places of keep_sv_row_places with their pointer rectangles; not valid
// when the table gives fewer than fourteen numbers.
struct KeepSvPlaces {
    bool valid = false;
    std::array<float, KeepSvScreen::kPlates> x{};
    std::array<float, KeepSvScreen::kPlates> y{};
    std::array<SpriteRect, KeepSvScreen::kPlates> plates{};
};
KeepSvPlaces keep_sv_places(Ui& ui);

// The keep or back button's pointer rectangle: its sprite's, less 33 left, 3 top, 35 right
// and 7 bottom.
SpriteRect keep_sv_button_rect(Ui& ui, std::int32_t row);
// -1 for a click on the up arrow or the wheel turned up over the list, +1 for the down
// arrow or the wheel turned down, else 0.
std::int32_t keep_sv_pointer_scroll(Ui& ui);

// The open question's answers: their rectangles, how many, and whether its box is open.
struct KeepSvChoices {
    std::array<std::int32_t, 3> rows{-1, -1, -1}; // sprite rows of the buttons; -1 the box's pair
    std::array<SpriteRect, 3> rects{};
    std::int32_t count = 2;
    bool open = false;
};
KeepSvChoices keep_sv_choices(Ui& ui, const KeepSvScreen& screen);
// The box a mode shows; -1 for the modes without one.
std::int32_t keep_sv_mode_box(std::int32_t mode);
