#pragma once

#include <variant>

#include "frontend/area_select/area_select_screen.h"
#include "frontend/boot/attract_demo.h"
#include "frontend/boot/logo_screen.h"
#include "frontend/boot/movie_screen.h"
#include "frontend/fallback_screen.h"
#include "frontend/fight/battle_screen.h"
#include "frontend/fight/ending_screen.h"
#include "frontend/fight/replay_screen.h"
#include "frontend/garage/garage_menu_screen.h"
#include "frontend/garage/garage_screen.h"
#include "frontend/garage/machine_sheet_screen.h"
#include "frontend/garage/media_screen.h"
#include "frontend/garage/stock_screen.h"
#include "frontend/hangar/hangar_screen.h"
#include "frontend/options/key_config.h"
#include "frontend/options/options_menu.h"
#include "frontend/options/screen_adjust.h"
#include "frontend/pc_config/pc_config_screen.h"
#include "frontend/records/records_screen.h"
#include "frontend/result/result_screen.h"
#include "frontend/save/save_menu.h"
#include "frontend/schedule/schedule_screen.h"
#include "frontend/screen_head.h"
#include "frontend/shops/dealer_screen.h"
#include "frontend/shops/name_entry_screen.h"
#include "frontend/shops/plus_tech_screen.h"
#include "frontend/shops/sonic_amp_screen.h"
#include "frontend/shops/wild_machines_screen.h"
#include "frontend/system/save_load_screen.h"
#include "frontend/system/system_menu.h"
#include "frontend/title/title_screen.h"
#include "frontend/town/club_screen.h"
#include "frontend/town/day_advance.h"
#include "frontend/town/help_menu_screen.h"
#include "frontend/town/town_map_screen.h"
#include "frontend/versus/keep_sv_screen.h"
#include "frontend/versus/vs_area_select_screen.h"

// Everything that belongs to the screen of the current front-end state: the record of its
// screen group, each with the common head. Replaced by the fresh one of the state's row on
// every state entry; plain values only, so replacing it frees the old one.
using ScreenRecord =
    std::variant<FallbackScreen, BattleScreen, PcConfigScreen, LogoScreen, MovieScreen, AttractScreen,
                 TitleScreen, NameEntryScreen, OptionsMenuScreen, SoundConfigScreen, SaveLoadScreen,
                 SaveMenuScreen, GarageMenuScreen, SpecScreen, AreaSelectScreen, ScheduleScreen, ReplayScreen,
                 ResultScreen, SystemMenuScreen, RecordsScreen, PlusTechScreen, GarageScreen, StockScreen,
                 KeyConfigScreen, AdjustScreen, SonicAmpScreen, MediaScreen, EndingScreen, DealerScreen,
                 TownMapScreen, DayAdvanceScreen, ClubScreen, HelpMenuScreen, HangarScreen, KeepSvScreen,
                 VsAreaSelectScreen, WildMachinesScreen>;

// The common head of whichever record the screen holds.
ScreenHead& screen_head(ScreenRecord& record);

// Destroys the record's members, freeing everything it holds; the record is left at its
// defaults.
void screen_record_release(ScreenRecord& record);
