#include "brindle/builtin_pages.h"

#include <array>

#include "brindle/core/brindle_context.h"
#include "brindle/mods/pages/mods_browser_page.h"
#include "brindle/online/pages/online_pages.h"
#include "brindle/online/pages/players_page.h"
#include "brindle/online/pages/session_page.h"
#include "brindle/pages/binds/action_binds_page.h"
#include "brindle/pages/binds/binds_profile_page.h"
#include "brindle/pages/binds/binds_profiles_page.h"
#include "brindle/pages/binds/choose_input_page.h"
#include "brindle/pages/menus/main_menu_page.h"
#include "brindle/pages/menus/pause_page.h"
#include "brindle/pages/players/player_chooser_pages.h"
#include "brindle/pages/players/player_setup_page.h"
#include "brindle/pages/settings/game_settings_page.h"
#include "brindle/pages/settings/profiles_page.h"
#include "brindle/pages/settings/settings_actions.h"
#include "brindle/pages/settings/settings_categories_page.h"

namespace {

// Each page fills its own slot with its registration.
constexpr std::array<BuiltinPageSlot, 23> kBuiltinPageSlots = {{
    {0x80000, register_main_menu_page, false}, // main menu
    {0x8000b, register_pause_page, false},     // paused
    {0x80001, register_session_page, false},   // session set-up and lobby
    {0x80002, register_players_pages, false},  // players
    {0x8000e, nullptr, false},                 // remote client
    {0x80003, register_player_setup_page, false},
    {0x80004, register_player_profile_pages, false},
    {0x80005, nullptr, false},               // choose binds profile
    {0x80006, nullptr, false},               // choose input settings
    {0x80007, nullptr, false},               // assign input devices
    {0x8000c, register_online_pages, false}, // online menu
    {0x80009, nullptr, false},               // host session
    {0x8000d, nullptr, false},               // join by address
    {0x80008, nullptr, false},               // browse servers
    {0x8000a, register_game_settings_page, false},
    {0, register_settings_actions, false}, // the settings handlers
    {0x100001, register_settings_categories_page, false},
    {0x100002, register_profiles_page, false},
    {0x100003, register_binds_profiles_page, false},
    {0x100004, register_binds_profile_page, false},
    {0x100005, register_action_binds_page, false},
    {0x100006, register_choose_input_page, false},
    {0x100000, register_mods_browser_page, true}, // mods browser
}};

} // namespace

std::span<const BuiltinPageSlot> builtin_page_slots()
{
    return kBuiltinPageSlots;
}

void register_builtin_pages(BrindleContext& ctx)
{
    for (const BuiltinPageSlot& slot : kBuiltinPageSlots) {
        if (slot.registration == nullptr || (slot.needs_mods && !ctx.config.feature_mods))
            continue;
        slot.registration(ctx);
    }
}
