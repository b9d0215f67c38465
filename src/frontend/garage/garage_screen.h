#pragma once

#include <array>
#include <cstdint>

#include "frontend/garage/build_editor.h"
#include "frontend/garage/garage_card_kept.h"
#include "frontend/garage/garage_layout_numbers.h"
#include "frontend/garage/garage_screen_kept.h"
#include "frontend/screen_head.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"
#include "ui/widgets/pop_timer.h"
#include "ui/widgets/slide_row.h"

struct FrontEnd;
struct PartCatalogue;
struct Ui;

inline constexpr std::int32_t kGarageGridItems = 12;
inline constexpr std::int32_t kGarageGridColumns = 6;
inline constexpr std::int32_t kGarageListRows = 6;

// The garage's part of the per-screen record: the machine of one garage being edited.
struct GarageScreen : ScreenHead {
    std::int32_t came_from = -1;
    std::int32_t fade_count = 0;
    std::int32_t grid_col = 0;     // 0..5
    std::int32_t grid_row = 0;     // 0..1
    std::int32_t strip_choice = 1; // 0 yes, 1 no
    std::int32_t banner_tick = -1;
    SlideRow slide_top;
    SlideRow slide_bottom;
    std::int32_t side_tick = -1;
    std::int32_t card_tick = -1;
    std::int32_t exit_choice = 0; // 0 leave, 1 machine sheet, 2 rename
    std::array<std::uint8_t, kGarageGridItems> enabled{};
    std::array<PopTimer, 3> list_pop;
    std::array<PopTimer, 3> card_pop;
    BuildEditor editor; // its kind is also the grid item under the cursor: 8..11 the actions
    std::array<TickerBox, kGarageGridItems> help_lines;
    TextBlock strip_box;
    TextBlock dropped_box;
    std::int32_t drag_row = -1;
    bool drag_active = false;
    GarageLayoutNumbers numbers;
    GarageCardKept card_kept;
    GarageScreenKept screen_kept;
};

// The grid item of cell (column, row).
std::int32_t garage_grid_item(std::int32_t column, std::int32_t row);
// The pointer rectangle of a grid cell at its row's current slide.
SpriteRect garage_cell_rect(const Ui& ui, const GarageScreen& screen, std::int32_t column, std::int32_t row);

void garage_enter(FrontEnd& front_end, Ui& ui);
void garage_update(FrontEnd& front_end, Ui& ui);
void garage_leave(FrontEnd& front_end, Ui& ui);
// The help boxes of a mode: 0 the grid, 1 and 2 the weapon sides, 3 the list, 4 the card.
void garage_help_set(Ui& ui, GarageScreen& screen, std::int32_t mode);

// Drawing. Mode 0 plain, 1 grid active, 2 list or card open.
void garage_screen_draw(FrontEnd& front_end, Ui& ui, GarageScreen& screen, std::int32_t mode);
void garage_list_draw(FrontEnd& front_end, Ui& ui, GarageScreen& screen);
// One row's frame and marks: g the entry's garage, mark 3 for an entry on no garage, 1 and 2
// the weapon sides, 0 the rest.
void garage_row_frame_draw(Ui& ui, const PartCatalogue& catalogue, const BuildEditor& editor,
                           const PartListEntry& entry, bool fits, std::int32_t g, std::int32_t y,
                           std::int32_t mark, std::uint32_t colour);
void garage_weapon_side_draw(Ui& ui, GarageScreen& screen);
// The name and price sort marks, the list's key lit and its arrow turned for direction 0.
void garage_sort_marks_draw(Ui& ui, const PartList& list);
// Panel 0 the list, 1 the card.
void garage_popin_start(Ui& ui, GarageScreen& screen, std::int32_t panel);
// True while the panel still opens.
bool garage_popin_draw(Ui& ui, GarageScreen& screen, std::int32_t panel);
void garage_part_card_draw(FrontEnd& front_end, Ui& ui, GarageScreen& screen);
// A figure of the card's comparison: both flags 3 decimals, the first alone 1 decimal, else
// whole; coloured and arrowed by whether it went down or up.
void garage_compare_number_draw(Ui& ui, bool f1, bool f2, float value, float old_value, std::int32_t x,
                                std::int32_t y);
// The row colour of a list entry by its kind and fit.
std::uint32_t garage_row_colour(const BuildEditor& editor, const PartListEntry& entry, bool fits);
// Whether a list entry's catalogue row lies inside its kind's catalogue size.
bool garage_entry_drawn(std::int32_t kind, const PartListEntry& entry);
