#include "extract/ui/code_asset_uses.h"

namespace extract {

namespace {

// The draws confirmed so far against the executable; the rest are added as they are traced.
constexpr CodeSpriteUse kCodeSpriteUses[] = {
    {857, "area_select", "area_select_draw"},
    {857, "job", "job_menu_draw"},
    {871, "garage", "garage_name_banner_draw"},
    {3761, "pause", "pause_screen_draw"},
};

// The loads confirmed so far against the executable; the rest are added as they are traced.
constexpr CodeSetLoad kCodeSetLoads[] = {
    {1557, "", "battle_task_begin"},
    {1557, "model_viewer", "model_viewer_start"},
    {1649, "replay", "replay_start"},
    {1680, "title", "title_screen_update"},
    {1683, "wild_machines", "wild_machines_screen_update"},
};

} // namespace

std::span<const CodeSpriteUse> code_sprite_uses()
{
    return kCodeSpriteUses;
}

std::span<const CodeSetLoad> code_set_loads()
{
    return kCodeSetLoads;
}

} // namespace extract
