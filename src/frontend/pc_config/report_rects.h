#pragma once

#include <cstdint>

#include "ui/pointer/sprite_rect.h"

// The report overlay's hit rectangles in the 640 x 480 menu space.
inline constexpr float kReportButtonWidth = 192.0f;
inline constexpr float kReportButtonHeight = 40.0f;

// YES (0) and NO (1) of the consent question.
SpriteRect consent_button_rect(std::int32_t button);
// SEND (0) and CANCEL (1) of the note screen.
SpriteRect note_button_rect(std::int32_t button);
// The cell of note letter i in the letter row.
SpriteRect note_letter_rect(std::int32_t letter);
SpriteRect picture_row_rect();
