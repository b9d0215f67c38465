#pragma once

#include <array>
#include <cstdint>

#include "frontend/area_select/map_walker.h"
#include "frontend/screen_head.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"
#include "ui/widgets/pop_timer.h"

struct FrontEnd;
struct Ui;

// Phases of the area select.
enum class AreaPhase : std::int32_t {
    kSetUp = 0,
    kSlideIn = 1,
    kSlotList = 2,
    kPanelIn = 3,
    kJobMenu = 4,
    kPanelOut = 5,
    kGateChoice = 6,
    kRefusal = 7,
    kLeaving = 8,
    kDone = 9,
    kEntrantPanel = 10,
    kRulesPanel = 11,
};

inline constexpr std::int32_t kAreaSlots = 4;
inline constexpr std::int32_t kClubSlot = 3;
inline constexpr std::int32_t kJobItems = 6;
inline constexpr std::int32_t kMaxGates = 3;
inline constexpr std::int32_t kRefusalBoxes = 7;
inline constexpr std::int32_t kAreaTextBoxes = 16;
inline constexpr std::int32_t kRosterPlaces = 6;

// Text boxes of the screen.
inline constexpr std::int32_t kJobHelpBox = 4; // 4..9 the job items' help
inline constexpr std::int32_t kMapLineBox = 10;
inline constexpr std::int32_t kEntrantHelpBox = 11;
inline constexpr std::int32_t kRulesHelpBox = 12;

// The area select's record: the day's four slots, the job menu and map of the chosen
// area, the gate and the refusal boxes.
struct AreaSelectScreen : ScreenHead {
    std::int32_t previous_state = -1;
    std::int32_t slot = 0; // 0..2 the areas, 3 the club
    std::int32_t previous_slot = 0;
    std::int32_t job_cursor = 0;
    std::int32_t gate = 0;
    std::int32_t entrant_cursor = 1; // roster entry 1..5
    std::int32_t countdown = 0;
    std::int32_t slide_mode = 0; // 0 still, 1 in, 2 out
    std::uint32_t list_stamp = 0;
    std::uint32_t job_menu_stamp = 0;
    std::uint32_t banner_stamp = std::uint32_t(-1);
    std::array<std::int32_t, kAreaSlots> blocked_gate{};
    std::array<std::int32_t, kAreaSlots> lineup{-1, -1, -1, -1};
    std::array<bool, kAreaSlots> affordable{};
    bool own_machine_ok = false;
    std::int32_t refusal_box = -1;
    std::int32_t refusal_return = 0;
    std::int32_t exit = 0;
    std::int32_t leaving_to = 0; // 0 hangar, 1 club, 2 battle
    PopTimer panel_timer;
    std::uint32_t panel = 0; // 0 none, 1 entrants, 2 rules
    std::array<MapWalker, kRosterPlaces> walkers{};
    std::int32_t shown_slot = 0;
    std::uint32_t tab_stamp = std::uint32_t(-1);
    bool tab_animating = false;
    std::array<TickerBox, kAreaTextBoxes> text_boxes{};
    std::array<TextBlock, kRefusalBoxes> refusal_boxes{};
    bool rental = false;
    std::uint32_t job_menu_shown = 0;
    std::uint32_t slide_stamp = 0;
    std::array<SpriteRect, kAreaSlots> slot_rects{};
    std::array<SpriteRect, kJobItems> job_rects{};
    std::array<SpriteRect, kMaxGates> gate_rects{};
};

void area_select_enter(FrontEnd& front_end, Ui& ui);
void area_select_update(FrontEnd& front_end, Ui& ui);
void area_select_leave(FrontEnd& front_end, Ui& ui);
// The job menu's opening and update, and the gate choice with the entry into the fight.
void job_menu_open(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen);
void job_menu_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen);
void area_entry_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen);
