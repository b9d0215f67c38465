#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/versus/vs_area_pick_rules.h"
#include "save/vs_save.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"

inline constexpr std::int32_t kVsSeats = 4;
inline constexpr std::int32_t kVsElements = 4;
inline constexpr std::int32_t kVsStockChoices = 3;
inline constexpr std::int32_t kVsAreaEntries = 6;

// Where the next versus entry starts.
inline constexpr std::int32_t kVsResumeMachines = 1;
inline constexpr std::int32_t kVsResumeArea = 2;

// An element's animation state.
inline constexpr std::int32_t kVsHidden = 0;
inline constexpr std::int32_t kVsOpening = 1;
inline constexpr std::int32_t kVsShown = 2;
inline constexpr std::int32_t kVsClosing = 3;

// One seat's panel on the versus entry screen: its four elements (0 the frame, 1 the
// status, 2 the ready mark, 3 the second status) and its machine list.
struct VsSeatPanel {
    std::array<std::int32_t, kVsElements> element_state{};
    std::array<float, kVsElements> element_time{};
    std::uint8_t ready = 0;
    std::int32_t cursor = 0;       // place in the list window, 0..2
    std::int32_t first = 0;        // first choice shown
    std::int32_t target_first = 0; // first choice the window slides to
    std::int32_t slide = 0;        // 0 still, 1 and 3 sliding out, 2 and 4 sliding in
    float slide_time = 0.0f;
    std::uint8_t notice = 0; // the damaged-machine notice is up
    float notice_time = 0.0f;
    std::uint8_t latched = 0; // joined this update; ignored until its pad is let go
    std::int32_t joined_at = 0;
};

// The versus game's set-up, kept across the fights and the states around them: the
// seats that joined, their machines, the area, and the entry screen's own steps.
struct VsEntry {
    std::array<std::uint8_t, kVsSeats> joined{};
    // The ready-made machine of a stock choice, -1 for a kept machine.
    std::array<std::int32_t, kVsSeats> stock_loadout{};
    // Index into saved_machines of a kept machine, -1 for a stock one.
    std::array<std::int32_t, kVsSeats> saved_index{-1, -1, -1, -1};
    std::vector<VsSave> saved_machines; // the kept machines as last read
    std::int32_t resume = 0;            // 1 machine choice, 2 area pick, else a fresh join; -1 used
    std::int32_t area = 0;              // the coming fight's area, 0..7
    std::int32_t vs_step = 0;
    std::int32_t vs_sub_step = 0;
    std::int32_t vs_timer = 0;
    std::int32_t question_cursor = 0; // 0 yes, 1 no
    std::array<VsSeatPanel, kVsSeats> panels{};
    std::array<TickerBox, 3> help_boxes{}; // joining, machine choice, area pick
    TextBlock quit_box;

    // The area pick.
    std::int32_t area_cursor = 0;
    std::int32_t shown_entry = 0;
    std::int32_t pick_state = 0; // 0 choosing, 1..3 the question opening, up, closing, 4 and 5 chosen
    std::int32_t pick_time = 0;
    std::int32_t picked_area = 0;
    std::int32_t variant = 0;
    std::int32_t old_variant = 0;
    std::int32_t change_tick = -1;
    std::int32_t random_preview = 0;
    // The entries' start x, then the slide's start tick.
    std::array<std::int32_t, kVsAreaEntries + 1> slide_list{};
    VsAreaRandom area_random = nullptr; // null: the C library's rand

    std::uint8_t versus_active = 0; // the coming fight is a versus fight
};

// The number of joined seats.
std::int32_t vs_joined_count(const VsEntry& vs);
