#pragma once

#include <cstdint>
#include <vector>

#include "frontend/screen_head.h"
#include "frontend/town/help_menu.h"
#include "story/talk_player.h"
#include "story/talk_script.h"

struct FrontEnd;
struct Ui;

// The help character's talk menu (state 19): topics in up to three levels of folders that
// open a conversation or a practice fight and come back where the player left.
struct HelpMenuScreen : ScreenHead {
    std::vector<HelpMenuItem> items;
    std::int32_t count = 0; // items of the current folder
    std::int32_t shown = 0; // rows shown, at most five
    std::int32_t first = 0; // ordinal of the selected item
    std::int32_t exit_state = 0;
    std::int32_t banner_start = -1;
    TalkScript talk;
    TalkPlayer talk_player;
};

void pepper_talk_enter(FrontEnd& front_end, Ui& ui);
void pepper_talk_update(FrontEnd& front_end, Ui& ui);
void pepper_talk_leave(FrontEnd& front_end, Ui& ui);
void pepper_talk_draw_items(FrontEnd& front_end, Ui& ui, HelpMenuScreen& s);
void pepper_talk_draw_frame(FrontEnd& front_end, Ui& ui, HelpMenuScreen& s, bool sub);
// The portrait talk: the hand-built script, the help character in cast position 0 and a
// fresh player.
void pepper_talk_script_build(FrontEnd& front_end, Ui& ui, HelpMenuScreen& s);
