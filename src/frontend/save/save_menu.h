#pragma once

#include "frontend/save/save_slot_list.h"
#include "frontend/screen_head.h"
#include "ui/timelines/timeline_player.h"

struct FrontEnd;
struct Ui;

// The save menu's modes.
inline constexpr std::int32_t kSaveMenuChoosing = 0;
inline constexpr std::int32_t kSaveMenuReturn = 1;
inline constexpr std::int32_t kSaveMenuAsking = 2;
inline constexpr std::int32_t kSaveMenuSaved = 3;
inline constexpr std::int32_t kSaveMenuFailed = 4;

// The save menu's record: its step (0 start, 1 fading in, 2 running, 3 fading out, 4
// done), the level meter and the slot list with the menu's own fields.
struct SaveMenuScreen : ScreenHead {
    TimelinePlayer level_meter;
    SaveSlotList list;
};

// The save menu (state 31): one of the three slots chosen and the story written into it,
// asking before a slot with a file is replaced; its one exit, 0, returns to the system
// menu.
void save_menu_enter(FrontEnd& front_end, Ui& ui);
void save_menu_update(FrontEnd& front_end, Ui& ui);
void save_menu_leave(FrontEnd& front_end, Ui& ui);
void save_menu_draw_screen(FrontEnd& front_end, Ui& ui);
// Writes the cursor slot and opens the message of how it went.
void save_menu_do_save(FrontEnd& front_end, Ui& ui);
