#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/screen_head.h"
#include "save/vs_save.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct Ui;

// What the versus-save screen is doing; each mode with a box names the box it shows.
enum KeepSvMode : std::int32_t {
    kKeepSvList = 0,        // the list, focus on a row
    kKeepSvKeepButton = 1,  // focus on the keep button
    kKeepSvMachineMenu = 2, // box 1: view, delete, cancel
    kKeepSvDamagedMenu = 3, // box 10: delete, cancel
    kKeepSvKeepQuestion = 4,
    kKeepSvKept = 5,
    kKeepSvReplaceQuestion = 6,
    kKeepSvNothingToKeep = 7,
    kKeepSvDeleteQuestion = 8,
    kKeepSvBackButton = 9,
    kKeepSvWriteFailed = 11,
    kKeepSvDeleteFailed = 12,
};

// Where the list stood: kept by the front end while the screen is away (in the hangar or
// on the machine sheet) and put back when it comes again from anywhere but the system menu.
struct KeepSvListPlace {
    std::int32_t first = 0;
    std::int32_t target_first = 0;
    std::int32_t row = 0;
    std::int32_t column = 1;
    std::int32_t selected = -1;
};

// The versus-save screen (state 43): the machines kept for versus play, one plate each in a
// window of five, keeping a garage's machine (picked in the hangar), viewing and deleting.
struct KeepSvScreen : ScreenHead {
    static constexpr std::int32_t kBoxes = 15;
    static constexpr std::int32_t kWindow = 5; // rows of the window
    static constexpr std::int32_t kPlates = 7; // the window and one place either side
    static constexpr float kOpened = 75.0f;

    std::int32_t came_from = -1;
    std::int32_t mode = kKeepSvList;
    std::int32_t exit_value = 0;
    std::int32_t question_cursor = 0;
    std::int32_t first = 0;        // kept machine on the window's first row
    std::int32_t target_first = 0; // first once the running slide is over
    std::int32_t row = 0;          // cursor row in the window, 0..4
    std::int32_t column = 1;       // focus: 0 the list, 1 the keep button, 2 the back button
    std::int32_t selected = -1;    // first + row, -1 while a button has the focus
    float opening = 0.0f;
    float slide_time = 0.0f;
    std::int32_t slide = 0; // 0 still, 1 or 3 sliding out, 2 or 4 sliding in
    std::int32_t opened_at = 0;
    TickerBox help_box;
    std::vector<VsSave> machines;
    std::array<TextBlock, kBoxes> boxes;
};

void keep_sv_screen_enter(FrontEnd& front_end, Ui& ui);
void keep_sv_screen_update(FrontEnd& front_end, Ui& ui);
void keep_sv_screen_leave(FrontEnd& front_end, Ui& ui);
void keep_sv_screen_draw(FrontEnd& front_end, Ui& ui, KeepSvScreen& screen);

// Keeps the machine of garage 0..9 for versus play under its name's stem, stamped now, with
// the pilot's name and buttons; a failed write goes to standard error as "keep sv: REASON".
// The list is read again either way. Whether the machine was written.
bool keep_sv_store_garage(FrontEnd& front_end, Ui& ui, KeepSvScreen& screen, std::int32_t garage);
