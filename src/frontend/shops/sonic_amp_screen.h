#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/screen_head.h"
#include "story/talk_player.h"
#include "story/talk_script.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct Ui;

// The record shop of the town map (state 20): ten picks of the day and three charts to
// browse, hear with the artist's talk, and buy with the story's money.
struct SonicAmpScreen : ScreenHead {
    static constexpr std::int32_t kPicks = 10;
    static constexpr std::int32_t kExitTab = 4;

    std::int32_t entered_from = -1;
    std::int32_t box_choice = 0; // 0 buy, 1 listen, 2 cancel
    std::int32_t chart = 0;      // the tab cursor less one, never below 0
    std::int32_t tab = 0;        // 0 picks, 1..3 charts, 4 exit
    std::uint8_t browsing = 0;   // 1 while the grid has the input, 0 while the box is open
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t page = 0;
    std::int32_t left_light = 0;
    std::int32_t right_light = 0;
    std::int32_t listen_time = 0; // up to 255
    std::int32_t rank_time = 0;
    std::int32_t rank_shown = 9; // index into picks
    std::int32_t message_time = 0;
    std::int32_t message = 0; // 0 the question, 1 bought, 2 not enough money, 3 already owned
    std::int32_t fade_count = 0;
    std::int32_t panel_slide = 0; // 0 in place, up to a quarter second away
    std::uint8_t panel_away = 0;
    std::int32_t grid_fade = 0;
    std::int32_t hint_blink = 0;
    std::int32_t hint_arrow = 0;
    std::int32_t listen_song = -1;
    std::int32_t tab_intro = 0;
    std::array<std::int32_t, kPicks> picks{};
    TickerBox rank_line;
    TickerBox artist_line;
    TickerBox banner_line;
    TickerBox caption_line;
    TalkScript talk;
    TalkPlayer talk_player;
    std::uint8_t talk_running = 0;
};

enum SonicAmpStep : std::int32_t {
    kSonicAmpStart = 0,
    kSonicAmpFadeIn,
    kSonicAmpTabs,
    kSonicAmpPicks,
    kSonicAmpChart,
    kSonicAmpResult,
    kSonicAmpListen,
    kSonicAmpFadeOut,
    kSonicAmpDone,
};

void sonic_amp_enter(FrontEnd& front_end, Ui& ui);
void sonic_amp_update(FrontEnd& front_end, Ui& ui);
void sonic_amp_leave(FrontEnd& front_end, Ui& ui);

void sonic_amp_message_update(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s);
void sonic_amp_caption_update(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s);
void sonic_amp_rank_text_update(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s);
std::string sonic_amp_table_text(Ui& ui, std::string_view table);

// The song index under the grid cursor: a pick on the picks tab, a chart place otherwise.
std::int32_t sonic_amp_cursor_song(const SonicAmpScreen& s);
// A song's price through the shop divisor: 200 retail, free at 0 or below.
std::int32_t sonic_amp_price(std::int32_t divisor);
// Pages of a chart: three for the last, two for the others.
std::int32_t sonic_amp_chart_pages(std::int32_t chart);
// The one-row last page of the last chart.
bool sonic_amp_short_page(const SonicAmpScreen& s);

void sonic_amp_screen_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s);
void sonic_amp_texts_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s);
void sonic_amp_hints_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s);
void sonic_amp_picks_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s);
void sonic_amp_chart_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s);
void sonic_amp_message_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s);
void sonic_amp_listen_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s);
