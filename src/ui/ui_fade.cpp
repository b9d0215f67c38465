#include "ui/ui_fade.h"

#include "ui/ui.h"

namespace {

constexpr std::int32_t kFadeNone = 0;
constexpr std::int32_t kFadeBlack = 2;

} // namespace

// The fade's own steps come with the fade drawing; until then a fade-out is black at once
// and a fade-in clear at once, so screens waiting on the phases go on.
bool ui_begin_fade(Ui& ui, std::int32_t target, std::int32_t speed)
{
    (void)target;
    (void)speed;
    if (ui.fade_phase != kFadeNone)
        return false;
    ui.fade_phase = kFadeBlack;
    return true;
}

void ui_fade_second_half(Ui& ui, std::int32_t speed)
{
    (void)speed;
    if (ui.fade_phase == kFadeBlack)
        ui.fade_phase = kFadeNone;
}
