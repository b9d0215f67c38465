#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/garage/part_list.h"
#include "frontend/screen_head.h"
#include "frontend/shops/chip_carousel.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"
#include "ui/widgets/pop_timer.h"
#include "ui/widgets/slide_row.h"

struct FrontEnd;
struct Garages;
struct PartCatalogue;
struct PartListEntry;
struct Ui;

// The tuning shop (state 27): a dial of three items opens part tuning, chip tuning or leaves.
// Tuning writes the owned part's tune byte at once.
struct PlusTechScreen : ScreenHead {
    static constexpr std::int32_t kBoxes = 10;
    static constexpr std::int32_t kTabs = 5;

    std::int32_t caller_state = -1;
    std::int32_t fade_count = 0;
    bool meter_drag = false;
    std::int32_t menu_cursor = 0; // 0 part tuning, 1 chip tuning, 2 leave
    std::int32_t menu_previous = 0;
    std::int32_t dial_frames = 0;
    bool dial_turning = false;
    std::int32_t mode = 0; // what the running fade opens: 0 menu, 1 parts, 2 chips
    std::int32_t view = 0; // what is on screen: 0 menu, 1 parts, 2 chips
    std::int32_t banner_tick = -1;
    std::array<TickerBox, 3> labels;
    TickerBox help_line;
    std::array<TextBlock, kBoxes> boxes;
    std::int32_t message = 0;
    std::int32_t answer = 0; // 0 yes, 1 no
    std::int32_t tab = 0;
    std::int32_t kind = 0;
    std::array<float, 3> overlay_offsets{};
    SlideRow tab_slide;
    PopTimer list_panel;
    PopTimer card_right; // 1165
    PopTimer card_left;  // 1166
    PopTimer tune_panel;
    std::array<PartList, kPartListKinds> lists; // kinds 0..7
    std::int32_t row = 0;
    std::int32_t top = 0;
    std::int32_t level = 0;
    std::int32_t start_level = 0;
    std::int32_t price = 0;
    std::int32_t blurb_part = -1;
    ChipCarouselState carousel;
    bool carousel_pulse = false;
    std::array<std::int32_t, 3> chip_anim{}; // the chip card's openings: 0..10, 0..10, 0..6
    std::int32_t chip_level = 0;
    std::int32_t chip_start_level = 0;
};

// The screen's steps.
enum PlusTechStep : std::int32_t {
    kPlusTechSetUp = 0,
    kPlusTechMenuFadeIn,
    kPlusTechMenu,
    kPlusTechSwitch,
    kPlusTechLeaving,
    kPlusTechViewOpen,
    kPlusTechTabs,
    kPlusTechListFill,
    kPlusTechPartBox,
    kPlusTechPartList,
    kPlusTechLevel,
    kPlusTechPay,
    kPlusTechChipList,
    kPlusTechChipLevel,
    kPlusTechChipAsk,
    kPlusTechChipBox,
    kPlusTechDone,
};

// What plus_tech_chip_step gives to leave chip tuning; -1 stays, 0..3 the chip step to take.
inline constexpr std::int32_t kPlusTechChipsLeave = 100;

void plus_tech_enter(FrontEnd& front_end, Ui& ui);
void plus_tech_update(FrontEnd& front_end, Ui& ui);
void plus_tech_leave(FrontEnd& front_end, Ui& ui);

// Row i of a "plus_tech" table when i is below count, else empty (also below 0).
std::string plus_tech_table_text(Ui& ui, std::string_view table, std::int32_t i, std::int32_t count);
// Number i of a "plus_tech" table when i is below count, else -1 (also below 0).
std::int32_t plus_tech_table_number(Ui& ui, std::string_view table, std::int32_t i, std::int32_t count);
std::int32_t plus_tech_dial_texture(Ui& ui);
// The part list entry under the cursor, null when there is none.
const PartListEntry* plus_tech_current_entry(const PlusTechScreen& screen);
void plus_tech_blurb_set(Ui& ui, PlusTechScreen& screen, std::int32_t kind, std::int32_t part);
void plus_tech_chip_help_set(Ui& ui, PlusTechScreen& screen);
void plus_tech_chip_reset(FrontEnd& front_end, Ui& ui, PlusTechScreen& screen);
void plus_tech_chip_tune_begin(Ui& ui, PlusTechScreen& screen);
std::int32_t plus_tech_chip_step(FrontEnd& front_end, Ui& ui, PlusTechScreen& screen, std::int32_t index);
// The tuning prices through the PC rules' tune divisor.
std::int32_t plus_tech_part_price(const FrontEnd& front_end, const PlusTechScreen& screen);
std::int32_t plus_tech_chip_price(const FrontEnd& front_end, const PlusTechScreen& screen);
// Writes a part's new tune; a body whose new sockets fall below its garage's options takes
// every option off that garage. True when options came off.
bool plus_tech_apply_tune(const PartCatalogue& catalogue, Garages& garages, std::int32_t slot,
                          std::int32_t level);

// Drawing.
void plus_tech_menu_draw(FrontEnd& front_end, Ui& ui, PlusTechScreen& screen);
void plus_tech_frame_draw(FrontEnd& front_end, Ui& ui, PlusTechScreen& screen, bool pulse);
void plus_tech_part_list_draw(FrontEnd& front_end, Ui& ui, PlusTechScreen& screen, bool pulse);
void plus_tech_tune_card_draw(FrontEnd& front_end, Ui& ui, PlusTechScreen& screen, bool plate);
void plus_tech_chip_list_draw(FrontEnd& front_end, Ui& ui, PlusTechScreen& screen, bool active);
void plus_tech_chip_price_draw(FrontEnd& front_end, Ui& ui, PlusTechScreen& screen);
void plus_tech_chip_card_draw(Ui& ui, const PartCatalogue& catalogue, const std::array<std::int32_t, 3>& anim,
                              std::int32_t part, std::int32_t start_level, std::int32_t level,
                              std::int32_t price, std::int32_t money, bool plate);
