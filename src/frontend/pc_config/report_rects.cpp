/*
 * Computes the overlay's hit rectangles, which the drawing uses too, so a button or letter is
 * clicked where it is shown.
 */
#include "frontend/pc_config/report_rects.h"

namespace {

SpriteRect report_button_at(float x, float y)
{
    return {x, y, x + kReportButtonWidth, y + kReportButtonHeight};
}

} // namespace

SpriteRect consent_button_rect(std::int32_t button)
{
    return report_button_at(button == 0 ? 114.0f : 334.0f, 280.0f);
}

SpriteRect note_button_rect(std::int32_t button)
{
    return report_button_at(button == 0 ? 104.0f : 344.0f, 334.0f);
}

SpriteRect note_letter_rect(std::int32_t letter)
{
    // Cells touch: letter 0 spans 67 to 79, letter 1 79 to 91.
    const float x = 67.0f + 12.0f * static_cast<float>(letter);
    return {x, 178.0f, x + 12.0f, 198.0f};
}

SpriteRect picture_row_rect()
{
    return {64.0f, 202.0f, 576.0f, 224.0f};
}
