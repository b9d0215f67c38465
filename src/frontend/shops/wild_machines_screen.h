#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/garage/part_list.h"
#include "frontend/screen_head.h"
#include "frontend/shops/chip_carousel.h"
#include "frontend/shops/used_machines.h"
#include "tables/stock_item.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"
#include "ui/widgets/pop_timer.h"
#include "ui/widgets/slide_row.h"

struct FrontEnd;
struct Ui;

// What the parts shop keeps across its trips to the machine sheet and the name entry: the
// used-list row and the mode it comes back in.
struct ShopReturn {
    std::int32_t used_row = 0;
    std::int32_t mode = 0;
};

// The parts shop's phases.
enum WildMachinesPhase : std::int32_t {
    kShopSetUp = 0,
    kShopFadeIn = 1,
    kShopMenu = 2,
    kShopToMode = 3,
    kShopLeaving = 4,
    kShopBoxPhase = 5,
    kShopQuestion = 6,
    kShopTabs = 7,
    kShopPartList = 8,
    kShopChipList = 9,
    kShopChipConfirm = 10,
    kShopUsedList = 11,
    kShopUsedSubmenu = 12,
    kShopGarageChoice = 13,
    kShopDone = 14,
};

// The parts shop's modes; 4 and 5 sell.
enum WildMachinesMode : std::int32_t {
    kShopTopMenu = 0,
    kShopBuyParts = 1,
    kShopBuyChips = 2,
    kShopUsed = 3,
    kShopSellParts = 4,
    kShopSellChips = 5,
};

// The follow-up codes of the boxes besides those of the trades.
inline constexpr std::int32_t kShopCodeTopMenu = -2;
inline constexpr std::int32_t kShopCodeToTopMenu = 2;
inline constexpr std::int32_t kShopCodeReenter = 4;
inline constexpr std::int32_t kShopCodeUsedList = 5;
inline constexpr std::int32_t kShopCodeGarages = 6;
inline constexpr std::int32_t kShopCodeLeaveToName = 7;
inline constexpr std::int32_t kShopCodeNaming = 8;
inline constexpr std::int32_t kShopCodeMakeSelected = 9;
inline constexpr std::int32_t kShopCodeChipSale = 13;
inline constexpr std::int32_t kShopCodeNameMachineChip = 100;
inline constexpr std::int32_t kShopCodeAskSelected = 102;

// The boxes of the used machines and the naming step.
inline constexpr std::int32_t kShopBoxGarageTaken = 17;
inline constexpr std::int32_t kShopBoxGarageLocked = 18;
inline constexpr std::int32_t kShopBoxMachineBought = 19;
inline constexpr std::int32_t kShopBoxAskSelected = 20;
inline constexpr std::int32_t kShopBoxMadeSelected = 21;
inline constexpr std::int32_t kShopBoxChipSold = 29;
inline constexpr std::int32_t kShopBoxNaming = 30;

// The parts shop (state 15): a dial of six items opens buying parts, buying chips, the used
// machines, selling parts, selling chips, or leaves. Zero-filled at entry; the first update
// sets it up.
struct WildMachinesScreen : ScreenHead {
    static constexpr std::int32_t kBoxes = 31;
    static constexpr std::int32_t kMenuItems = 6;
    static constexpr std::int32_t kUsedPlaces = 7;
    static constexpr std::int32_t kGarageIdle = 8;

    std::int32_t counter = 0; // the fade-in speed; in mode 3 updates since the used cursor moved
    std::int32_t menu_cursor = 0;
    std::int32_t menu_prev = 0;
    std::int32_t slide_count = 0;
    std::uint8_t sliding = 0;
    std::int32_t mode = kShopTopMenu;
    std::int32_t next_mode = kShopTopMenu;
    std::int32_t exit_to_take = 0;
    std::int32_t menu_tick = -1;
    std::array<TickerBox, kMenuItems> menu_lines;
    TickerBox help;
    std::array<TextBlock, kBoxes> boxes;
    std::int32_t box = 0;
    std::int32_t box_code = 0;
    std::int32_t choice = 1; // 0 yes, 1 no
    std::int32_t tab_col = 0;
    std::int32_t tab_row = 0;
    std::int32_t tab = 0;
    std::int32_t kind = 0;
    SlideRow frame_codes_top;
    SlideRow frame_codes_bottom;
    PopTimer card_frame; // 2860 buying, 2905 selling
    PopTimer card_back;  // 2880
    PopTimer card_front; // 2881
    std::int32_t frame_x = 0;
    std::int32_t frame_delay = 0;
    float spin = 0.0f;
    float tab_picture_counter = 0.0f;
    PartList buy_list;
    std::array<PartList, kPartListKinds> owned_lists;
    std::int32_t list_row = 0;
    std::int32_t list_first = 0;
    std::int32_t price = 0;
    ChipCarouselState chip_view;
    std::vector<StockItem> chip_stock;
    std::int32_t new_slot = -1;
    // The used machines.
    std::vector<UsedMachine> used_list;
    std::int32_t used_cursor = 0; // 0..n, n the leave row
    std::array<std::int32_t, kUsedPlaces> row_x{};
    std::int32_t submenu_cursor = 0;
    std::int32_t garage_cursor = 0;
    std::int32_t garage_prev = 0;
    std::int32_t garage_slide = kGarageIdle;
    std::int32_t help_id = -1;
    std::uint8_t list_sound_played = 0;
    // The first fade-in ends in the submenu: mode 3 came back from the machine sheet.
    bool resume_submenu = false;
};

void wild_machines_enter(FrontEnd& front_end, Ui& ui);
void wild_machines_update(FrontEnd& front_end, Ui& ui);
void wild_machines_leave(FrontEnd& front_end, Ui& ui);

void wild_machines_mode_enter(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen);
// Shows a box with its follow-up code: the choice back on no and the box closed, so it
// opens again.
void wild_machines_show_box(WildMachinesScreen& screen, std::int32_t box, std::int32_t code);
// Runs a follow-up code (a dismissed box, or a question answered yes).
void wild_machines_follow_up(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen, std::int32_t code);
bool wild_machines_selling(const WildMachinesScreen& screen);
// The list of the trade: the day's stock when buying, the owned parts of the kind when
// selling parts, the owned chips when selling chips.
const PartList& wild_machines_current_list(const WildMachinesScreen& screen);
// The selected entry of the part list, null when it is empty.
const PartListEntry* wild_machines_current_entry(const WildMachinesScreen& screen);
void wild_machines_refresh_owned(FrontEnd& front_end, WildMachinesScreen& screen);
// Fades out towards a mode; the caller sets phase 3.
void wild_machines_fade_to_mode(Ui& ui, WildMachinesScreen& screen, std::int32_t mode);
// Notes the used row and the mode for the return, then fades out towards the exit.
void wild_machines_leave_with_exit(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen,
                                   std::int32_t exit);
// The first string of a row of a table of the shop's layout; empty when there is none.
std::string wild_machines_help_text(Ui& ui, std::string_view table, std::int32_t row);
void wild_machines_fill_buy_list(FrontEnd& front_end, WildMachinesScreen& screen);
void wild_machines_stand_show_part(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen);
// The price of the chip under the carousel's cursor: the stock's through the divisor alone,
// an owned one's sale price.
std::int32_t wild_machines_chip_price(const FrontEnd& front_end, const WildMachinesScreen& screen,
                                      std::int32_t index);
// The chips of the chip modes: the day's stock or the owned chips.
std::int32_t wild_machines_chip_count(const WildMachinesScreen& screen);

// Phase handlers.
void wild_machines_tab_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen);
void wild_machines_part_list_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen);
void wild_machines_chip_list_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen);
void wild_machines_chip_confirm_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen);

// The used machines (mode 3).
void wild_machines_used_list_fill(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen);
void wild_machines_used_list_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen);
void wild_machines_used_submenu_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen);
void wild_machines_garage_choice_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen);
void wild_machines_used_help_line(Ui& ui, WildMachinesScreen& screen, std::int32_t phase);
void wild_machines_stand_show_used(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen);
// The used machine under the cursor, null on the leave row.
const UsedMachine* wild_machines_used_current(const WildMachinesScreen& screen);
// The place 0..6 of used row i of n (the leave row is row n, always place 6).
std::int32_t wild_machines_used_place(std::int32_t row, std::int32_t n);

// Drawing.
void wild_machines_screen_draw(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen, std::int32_t phase);
void wild_machines_menu_draw(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen);
void wild_machines_part_frame_draw(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen, bool selling,
                                   bool blink);
void wild_machines_part_tabs_draw(Ui& ui, WildMachinesScreen& screen, bool selling, bool advancing);
void wild_machines_part_card_draw(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen, bool selling,
                                  bool list_phase, bool cursor_shown);
void wild_machines_chip_draw(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen, bool list_phase,
                             bool selling);
void wild_machines_chip_buttons_draw(Ui& ui, const WildMachinesScreen& screen, bool selling);
void wild_machines_used_screen_draw(FrontEnd& front_end, Ui& ui, WildMachinesScreen& screen, bool list_phase);
void wild_machines_used_submenu_draw(Ui& ui, const WildMachinesScreen& screen);
void wild_machines_garage_list_draw(FrontEnd& front_end, Ui& ui, const WildMachinesScreen& screen);
void wild_machines_draw_spinners(Ui& ui, WildMachinesScreen& screen);

// Pointer rectangles.
std::array<SpriteRect, 4> wild_machines_list_rects(Ui& ui, bool selling);
// The two scroll arrows, up then down.
std::array<SpriteRect, 2> wild_machines_list_arrow_rects(Ui& ui, bool selling);
// The eight tab labels, index row + 2 x column.
std::array<SpriteRect, 8> wild_machines_frame_rects(Ui& ui, const WildMachinesScreen& screen);
// The machine rows at their targets, the leave row last.
std::vector<SpriteRect> wild_machines_used_rects(FrontEnd& front_end, Ui& ui,
                                                 const WildMachinesScreen& screen);
std::array<SpriteRect, 3> wild_machines_used_submenu_rects(Ui& ui);
// Left arrow, three marks, right arrow.
std::array<SpriteRect, 5> wild_machines_garage_rects(Ui& ui);
// The confirm buttons of the chip modes, yes then no.
std::array<SpriteRect, 2> wild_machines_chip_button_rects(Ui& ui, bool selling);
SpriteRect wild_machines_chip_exit_rect(Ui& ui);

// Number item + 9 (centre picture) or item + 3 (dial texture) of the menu rows; -1 when
// missing.
std::int32_t wild_machines_menu_row_value(Ui& ui, std::int32_t item, bool centre);
std::int32_t wild_machines_menu_item_value(Ui& ui, const WildMachinesScreen& screen);
// The texture of used row i: the machine's leg picture, or the leave row's.
std::int32_t wild_machines_used_row_texture(Ui& ui, const WildMachinesScreen& screen, std::int32_t row);

// The card layouts of the part trade.
struct ShopCardLayout {
    std::int32_t frame_texture = 0;
    std::int32_t frame_x = 0;
    std::int32_t cursor_texture = 0;
    std::int32_t cursor_x = 0;
    std::int32_t first_row_y = 0;
    std::int32_t plate_x = 0;
    std::int32_t arrows_x = 0;
    std::int32_t name_x = 0;
    std::int32_t class_x = 0;
};
inline constexpr ShopCardLayout kShopBuyCard{2860, 70, 2861, 73, 221, 263, 194, 116, 80};
inline constexpr ShopCardLayout kShopSellCard{2905, 40, 2906, 43, 220, 281, 184, 81, 50};
inline constexpr std::int32_t kShopRowStep = 38;

// The parts shop's chip row: cards 145 apart, wrapping while buying.
inline constexpr ChipCarouselConstants kShopCarousel{145,  1,    2937, 2933, 2920, 2918, 2923, 2926, 2917,
                                                     2922, 2912, 121,  284,  2915, 2916, 434,  323};
