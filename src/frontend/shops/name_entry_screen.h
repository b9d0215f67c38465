#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "frontend/screen_head.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct Ui;

// The grid's shape: pages of rows of columns; pages 0 and 1 are the ones shown.
inline constexpr std::int32_t kNameGridColumns = 15;
inline constexpr std::int32_t kNameGridRows = 6;
inline constexpr std::int32_t kNameGridPageCells = kNameGridColumns * kNameGridRows;
inline constexpr std::int32_t kNameLetters = 8;
// The page and the tab past pages 0 and 1: the end tab, which shows no letters.
inline constexpr std::int32_t kNameEntryEndTab = 2;

// What the key hook queues beside glyph codes.
inline constexpr std::int32_t kTypedBackspace = -2;
inline constexpr std::int32_t kTypedConfirm = -3;

// The name entry's part of the per-screen record.
struct NameEntryScreen : ScreenHead {
    std::int32_t caller_state = -1;
    std::int32_t countdown = 0;
    std::int32_t length = 0; // letters in the name, 0..8
    std::int32_t column = 0;
    std::int32_t row = 0; // 6: on the tab row
    std::int32_t on_tabs = 0;
    std::int32_t was_on_tabs = 0;
    std::int32_t tab = 0; // 0 page 0, 1 page 1, 2 the end tab
    std::int32_t tab_row = 6;
    std::int32_t page = 0; // 2: the end tab, no letters
    std::int32_t previous_page = 0;
    std::int32_t remembered_row = 0;
    float page_fade = 0.0f;
    float slide_x = 640.0f;
    float header_alpha = 0.0f;
    float grid_alpha = 0.0f;
    std::int32_t intro_count = 0;
    std::int32_t clock = 0;
    std::int32_t question_cursor = 0;
    std::int32_t exit_to_take = 0;
    float blink_phase = 0.0f;
    std::array<TickerBox, 3> help; // one per page and the end tab
    std::array<TextBlock, 3> messages;
};

// The letter code of a grid cell; -1 when the table is missing, the cell lies past its
// values or is empty.
std::int32_t name_entry_grid_cell(Ui& ui, std::int32_t page, std::int32_t row, std::int32_t column);
// The third row of the name entry's layout numbers; empty when missing.
std::vector<double> name_entry_layout_values(Ui& ui);
// Starts or stops SDL's text input on the front end's window to match on.
void set_text_input(FrontEnd& front_end, bool on);
// Help box n (0..2) from the name entry's help lines.
void name_entry_help_line(Ui& ui, NameEntryScreen& screen, std::int32_t n);
// The whole screen; blink while the player can act.
void name_entry_screen_draw(FrontEnd& front_end, Ui& ui, NameEntryScreen& screen, bool blink);
// The nine-code buffer the name entry edits: the target's, else the front end's own.
std::span<std::int16_t> name_entry_buffer(FrontEnd& front_end);
