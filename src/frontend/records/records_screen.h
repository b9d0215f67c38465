#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/records/records_format.h"
#include "frontend/screen_head.h"
#include "ui/text/ticker_box.h"
#include "ui/timelines/timeline_player.h"

struct FrontEnd;
struct Ui;

// One trophy model a page asks for this update: a slot of the "record_trophy_models"
// numbers, its place in the trophy scene, its tilt about X and its turn about the vertical
// axis (radians).
struct TrophyDraw {
    std::int32_t slot = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float tilt = 0.0f;
    float spin = 0.0f;
};

// The records screen's record. Its step: 0 start, 1 fading in, 2 main menu, 3 battle page,
// 4 game page, 5 tournament menu, 6 area grid, 7 side grid, 8 leaving, 9 done.
struct RecordsScreen : ScreenHead {
    static constexpr std::int32_t kTournaments = 56;

    std::int32_t main_cursor = 0;       // 0 battle page, 1 tournaments, 2 game page, 3 leave
    std::int32_t tournament_cursor = 0; // areas 0 to 2, 3 the side grid, 4 back
    std::int32_t fade_countdown = 0;
    std::int32_t area_column = 0; // 0 to 4, 4 the ranker
    std::int32_t area_row = 0;
    std::int32_t side_column = 0; // 0 to 5
    std::int32_t side_row = 0;
    std::int32_t page_timer = 0; // updates since the page opened, up to 0xFFFFFF
    std::int32_t side_timer = 0; // the same for the grid pages' side menu
    bool side_first_page = true;
    std::int32_t slide = 0; // updates left of the side grid's page slide
    float spin = 0.0f;      // every trophy's turn, radians
    float completion = 0.0f;
    TickerBox help;
    bool help_shown = false;
    RecordsGlyphs glyphs;
    std::vector<std::vector<std::int16_t>> names; // per tournament id
    std::vector<std::int32_t> pilot_faces;        // per tournament id, -1 none
    std::vector<std::int32_t> machine_faces;
    std::vector<TrophyDraw> trophies; // queued during an update, drawn at its end
    TimelinePlayer level_meter;
};

// The records screen (state 29), opened from the garage menu or the club: the battle and
// game statistics, and the tournament pages with the trophies won. Exit 1 back to the club
// (state 8), 0 to the garage.
void records_enter(FrontEnd& front_end, Ui& ui);
void records_update(FrontEnd& front_end, Ui& ui);
void records_leave(FrontEnd& front_end, Ui& ui);
// Fills the names and the fixed opponents' faces per tournament from the tables.
void read_tournaments(FrontEnd& front_end, Ui& ui, RecordsScreen& screen);
void records_draw_base(FrontEnd& front_end, Ui& ui);
void records_draw_menu(FrontEnd& front_end, Ui& ui);
void records_draw_dim_menu(Ui& ui);
// The texture with its top-left corner at (x, y).
void records_draw_title(Ui& ui, std::int32_t texture, std::int32_t layer, float x, float y, float alpha);
void records_draw_number(FrontEnd& front_end, Ui& ui, std::uint32_t value, std::int32_t y,
                         std::uint32_t colour, std::uint32_t flags);
void records_draw_time(FrontEnd& front_end, Ui& ui, std::uint32_t frames, std::int32_t y,
                       std::uint32_t colour);
// A statistics row fading in from transparent yellow with its sweep bar; the row's colour.
std::uint32_t records_row_reveal(FrontEnd& front_end, Ui& ui, std::int32_t row, std::int32_t timer);
// The share of the listed tournaments won and the talks seen, in percent; 0 when there
// is nothing to count.
float records_completion_percent(FrontEnd& front_end, Ui& ui);
std::uint32_t colour_lerp(std::uint32_t from, std::uint32_t to, float t);
// The rows of a "record" table (and the sprite tables that run on from it) from first up to
// the first negative texture.
void records_draw_rows(Ui& ui, const char* table, std::size_t first);
// A divisor made from the state's cadence: (int)(cadence x seconds), at least 1.
std::int32_t records_cadence_steps(const Ui& ui, float seconds);
// The screen's record, made fresh when the front end holds another.
RecordsScreen& records_screen(FrontEnd& front_end);
