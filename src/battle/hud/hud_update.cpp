#include "battle/hud/hud_update.h"

#include "battle/hud/hud_state.h"
#include "ui/ui.h"
#include "world/world.h"

namespace hud {

void hud_update(HudState& hud, Ui& ui, const World& world)
{
    (void)ui;
    (void)world;
    if (hud.countdown > 0)
        hud.countdown -= 1;
}

void hud_start_countdown(HudState& hud, std::int32_t steps)
{
    hud.countdown = steps;
}

void hud_set_fade_mode(HudState& hud, std::int32_t mode)
{
    hud.fade_mode = mode;
}

void hud_show_banner(HudState& hud, std::int32_t slot)
{
    hud.banner_slot = slot;
    hud.banner_timer = 180;
}

} // namespace hud
