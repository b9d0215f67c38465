#pragma once

#include <cstdint>

#include "frontend/save/save_slot_list.h"
#include "frontend/screen_head.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct Ui;

// The load screen's modes.
inline constexpr std::int32_t kLoadNoSave = 0;
inline constexpr std::int32_t kLoadOnlyDamaged = 1;
inline constexpr std::int32_t kLoadSlotList = 2;
// Where the load screen's input goes.
inline constexpr std::int32_t kLoadFocusList = 0;
inline constexpr std::int32_t kLoadFocusBack = 1;
inline constexpr std::int32_t kLoadFocusLoaded = 2;
inline constexpr std::int32_t kLoadFocusQuestion = 4;

// The load screen (state 17), the records check (state 9) and the save-files pass (state
// 46); the return state is the head's. The records check and the save-files pass keep
// their step in mode.
struct SaveLoadScreen : ScreenHead {
    std::int32_t mode = 0;
    std::int32_t focus = kLoadFocusList;
    std::int32_t answer = 0; // the load question: 0 yes, 1 no
    std::int32_t result = 0; // the exit index set once the fade-out is black
    TextBlock message;
    TickerBox help;
    // Its cursor is the screen's slot cursor: the slot the view shows is the one loaded.
    SaveSlotList slots;
};

void save_load_update(FrontEnd& front_end, Ui& ui);
void save_load_leave(FrontEnd& front_end, Ui& ui);
void save_load_screen_draw(FrontEnd& front_end, Ui& ui, SaveLoadScreen& screen);
void records_check_update(FrontEnd& front_end, Ui& ui);
void save_files_update(FrontEnd& front_end, Ui& ui);

// The usable slot written last, the lower one on equal times; -1 when none is usable.
std::int32_t newest_usable_slot(const SaveSlotList& slots);
