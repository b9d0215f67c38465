/*
 * Runs the records screen as a step machine whose state lives in the RecordsScreen held by the
 * front end. records_enter notes where the player came from, records_update then runs one step per
 * call and draws it, and records_leave cleans up. The first step loads glyphs, tournament names
 * and faces, which later steps only read; the menu step then leads to the statistics pages, the
 * tournament pages or the closing fade. Page timers count updates and are scaled by ui.cadence, so
 * durations stay the same in seconds at another update rate.
 */
#include "frontend/records/records_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <variant>

#include <SDL3/SDL_log.h>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/records/tournament_pages.h"
#include "frontend/state_id.h"
#include "frontend/text_strings.h"
#include "music/music_choice.h"
#include "music/ui_music_port.h"
#include "sexp/sexp_document.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"
#include "tables/story_operations.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_files.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/trophy_calls.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kRecordsStepStart = 0;
constexpr std::int32_t kRecordsStepFadingIn = 1;
constexpr std::int32_t kRecordsStepMenu = 2;
constexpr std::int32_t kRecordsStepBattlePage = 3;
constexpr std::int32_t kRecordsStepGamePage = 4;
constexpr std::int32_t kRecordsStepLeaving = 8;
constexpr std::int32_t kRecordsStepDone = 9;

constexpr const char* kRecordsLayout = "record";
constexpr std::int32_t kRecordsTextureSets[] = {1680, 1662};
constexpr std::int32_t kRecordsMusicTrack = 12;
constexpr std::int32_t kRecordsClubState = state_number(StateId::kClubWired);
constexpr std::int32_t kRecordsMenuItems = 4;
constexpr std::int32_t kRecordsLeaveItem = 3;
constexpr std::int32_t kRecordsBoxesLayer = 264;
constexpr std::int32_t kRecordsHelpLayer = 258;
constexpr std::int32_t kRecordsTextLayer = 1;
constexpr std::int32_t kRecordsGlyphSize = 18;
constexpr std::int32_t kRecordsMaxGlyphs = 128;
constexpr std::int32_t kRecordsValueRight = 522;
constexpr std::int32_t kRecordsTimeLead = 100;
constexpr std::int32_t kRecordsLabelX = 84;
constexpr std::int32_t kRecordsTrophyLayer = 2;
constexpr std::int32_t kRecordsTrophyModels = 8;
// Largest value of a page timer. It stays below 2^24, so the timer also converts to float without
// loss.
constexpr std::int32_t kRecordsTimerLimit = 0xFFFFFF;
constexpr std::uint32_t kRecordsYellow = 0xFFFFD300u;
constexpr std::uint32_t kRecordsWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRecordsDimAlpha = 0x40u;
constexpr std::int32_t kRecordsSweepTexture = 2228;
constexpr std::int32_t kRecordsSweepLayer = 265;
constexpr float kRecordsSweepX = 76.0f;
constexpr int kRecordsUpDown = 0x2 | 0x4 | 0x10; // with repeat, wrapping on a fresh press, the stick too
constexpr std::int32_t kRecordsCueMove = 4;
constexpr std::int32_t kRecordsCueAccept = 5;
constexpr std::int32_t kRecordsCueBack = 8;
constexpr std::int32_t kRecordsCueRowStart = 16;
// Ids a table file may name: beyond it a list would grow without bound.
constexpr std::int32_t kRecordsIdLimit = 65536;

// What differs between the two statistics pages: the title's texture, the title's top left corner,
// and the layout table with the page's own sprites.
struct RecordsPage {
    std::int32_t title;
    float title_x;
    float title_y;
    const char* sprites;
};
constexpr RecordsPage kRecordsBattlePage = {2227, 57.0f, 93.0f, "record_rumble_page_sprites"};
constexpr RecordsPage kRecordsGamePage = {2207, 68.0f, 169.0f, "record_game_page_sprites"};

// The length handed to the fade calls is the countdown itself, so fade_countdown has to be set
// before this is called.
float records_fade_speed(const RecordsScreen& screen)
{
    return float(screen.fade_countdown);
}

// Counts up and then stays at the limit, so a page left open never overflows its timer or replays
// its opening.
void records_count(std::int32_t& timer)
{
    timer = std::min(timer + 1, kRecordsTimerLimit);
}

std::vector<std::int16_t> records_table_codes(Ui& ui, const char* table, std::int32_t n)
{
    std::string text;
    ui_table_text(text, ui, kRecordsLayout, table, n);
    return ui_text_codes(ui, text);
}

// Reads the forms headed `head` of a table file, or prints why it can't.
template <class Form>
void records_read_forms(Ui& ui, const char* file, const char* head, Form form)
{
    bsexp::SexpDocument doc;
    std::string error;
    if (!ui_read_file(ui, file, doc, error)) {
        // A file that can't be read is logged and yields no forms. The caller's lists then stay as
        // they were, and its lookups give -1.
        SDL_Log("records: %s%s", error.c_str(), ui_parse_detail(doc).c_str());
        return;
    }
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef node = bsexp::sexp_top_form(doc, i);
        if (bsexp::sexp_is_list(node) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(node), head))
            form(node);
    }
}

// Records value at id, growing the list with -1 as needed; ids past the limit are skipped.
void records_put(std::vector<std::int32_t>& list, std::int32_t id, std::int32_t value)
{
    // A form without an id can pass -1 here and is dropped. When an id occurs twice, the later
    // form wins. Putting id 5 into an empty list makes six entries, the first five of them -1.
    if (id < 0 || id > kRecordsIdLimit)
        return;
    if (std::size_t(id) >= list.size())
        list.resize(std::size_t(id) + 1, -1);
    list[std::size_t(id)] = value;
}

// Gives -1 for an index outside the list, -1 included, so lookups can be nested: one missing link
// makes the whole chain come out as -1.
std::int32_t records_at(const std::vector<std::int32_t>& list, std::int32_t index)
{
    return index >= 0 && std::size_t(index) < list.size() ? list[std::size_t(index)] : -1;
}

// The rectangles of the menu items for the pointer, in cursor order. There may be fewer than four,
// or none when the table is missing, so callers check the size before indexing.
std::vector<SpriteRect> records_menu_rects(Ui& ui)
{
    std::vector<SpriteRect> rects;
    if (const LayoutTable* table = ui_find_table(ui, kRecordsLayout, "record_sprites_2"); table != nullptr) {
        for (std::size_t i = 0; i < table->sprites.size() && i < std::size_t(kRecordsMenuItems); ++i) {
            const LayoutSprite& row = table->sprites[i];
            rects.push_back(ui_sprite_rect(ui, row.sprite, false, row.x, row.y));
        }
    }
    return rects;
}

void records_start(FrontEnd& front_end, Ui& ui, RecordsScreen& screen)
{
    for (const std::int32_t set : kRecordsTextureSets)
        ui_use_texture_set(ui, set, -1);
    ui_timeline_start(ui, screen.level_meter, "level_meter_a");
    screen.main_cursor = 0;
    screen.tournament_cursor = 0;
    screen.area_column = 0;
    screen.area_row = 0;
    screen.side_column = 0;
    screen.side_row = 0;
    screen.page_timer = 0;
    screen.slide = 0;
    screen.side_first_page = true;
    ui_text_box(ui, screen.help, 0, 72, text_string_by_key(ui, "str.19c608"), 0, 0, 640, 480);
    screen.help_shown = true;
    // The glyph texts must be in place before a page draws a number or a time, as both formatters
    // read them from the screen.
    for (std::size_t i = 0; i < RecordsGlyphs::kUnits; ++i)
        screen.glyphs.units[i] = records_table_codes(ui, "record_unit_strings", std::int32_t(i));
    for (std::size_t i = 0; i < RecordsGlyphs::kDigits; ++i)
        screen.glyphs.digits[i] = records_table_codes(ui, "record_digit_strings", std::int32_t(i));
    read_tournaments(front_end, ui, screen);
    // Worked out once per visit; the game page shows this stored value rather than counting again
    // on each update.
    screen.completion = records_completion_percent(front_end, ui);
    // Coming from the club, the screen starts no track of its own, because records_update lets the
    // jukebox choose the song in that case.
    if (screen.return_state != kRecordsClubState)
        ui_play_music(ui, kRecordsMusicTrack, true);
    screen.spin = 0.0f;
    // Half a second in updates: 30 at a cadence of 60. The next line reads this value through
    // records_fade_speed.
    screen.fade_countdown = std::int32_t(float(ui.cadence) * 0.5f);
    ui_fade_second_half(ui, records_fade_speed(screen));
    screen.step = kRecordsStepFadingIn;
}

// Draws with the cursor as the last update left it, then handles input, so a move shows on the
// next update. An update that moves the cursor ignores back and accept.
void records_main_menu(FrontEnd& front_end, Ui& ui, RecordsScreen& screen)
{
    records_draw_menu(front_end, ui);
    const std::vector<SpriteRect> rects = records_menu_rects(ui);
    if (ui_menu_move(ui, &screen.main_cursor, 0, kRecordsMenuItems, kRecordsUpDown, 0, kRecordsCueMove,
                     rects) != 0)
        return;
    // Stands in when the current item has no rectangle, so the accept test gets a valid pointer to
    // an empty one.
    const SpriteRect nowhere{};
    const SpriteRect* current =
        std::size_t(screen.main_cursor) < rects.size() ? &rects[std::size_t(screen.main_cursor)] : &nowhere;
    // Back doesn't leave at once: it puts the cursor on the leave item, with the move cue only if
    // it wasn't there yet. Leaving then takes an accept.
    if (ui_back_pressed(ui)) {
        if (screen.main_cursor != kRecordsLeaveItem)
            ui_play_sound(ui, 0, kRecordsCueMove);
        screen.main_cursor = kRecordsLeaveItem;
    } else if (ui_accept_pressed(ui, current)) {
        ui_play_sound(ui, 0, kRecordsCueAccept);
        // The page about to open measures its title fade and row timing from zero, on later visits
        // too.
        screen.page_timer = 0;
        switch (screen.main_cursor) {
        case 0:
            screen.step = kRecordsStepBattlePage;
            break;
        case 1:
            screen.tournament_cursor = 0;
            screen.step = kRecordsStepTournamentMenu;
            break;
        case 2:
            screen.step = kRecordsStepGamePage;
            break;
        default:
            // The countdown is set first because the fade call takes its length from it;
            // records_leaving then counts the same value down.
            screen.fade_countdown = std::int32_t(float(ui.cadence) * 0.5f);
            ui_begin_fade(ui, 0, records_fade_speed(screen));
            screen.step = kRecordsStepLeaving;
            break;
        }
    }
}

void records_draw_label(Ui& ui, const char* table, std::int32_t row, std::int32_t y, std::uint32_t colour)
{
    const std::vector<std::int16_t> codes = records_table_codes(ui, table, row);
    ui_draw_text(ui, codes, kRecordsLabelX, y, kRecordsTextLayer, kRecordsGlyphSize, kRecordsGlyphSize,
                 colour, kRecordsMaxGlyphs, 0);
}

void records_battle_rows(FrontEnd& front_end, Ui& ui, RecordsScreen& screen)
{
    if (front_end.world == nullptr)
        return;
    const PilotProfile& p = front_end.world->profile;
    // Guards the division below and the shortest time: with no battles the percentage and that row
    // both show zero. The percentage is cut, not rounded, so 2 wins in 3 battles show 66.
    const bool fought = p.battles != 0;
    const std::uint32_t percent = fought ? std::uint32_t(float(p.wins) / float(p.battles) * 100.0f) : 0u;
    struct Row {
        std::int32_t value;
        bool time;
        std::uint32_t flags;
    };
    // The position in this list is also the row in the record_rumble_labels table and the place on
    // the page, so a row added or moved here needs its label moved too. Flags are ignored for time
    // rows.
    const Row rows[] = {
        {p.battles, false, kRecordsCount},
        {p.wins, false, kRecordsCount},
        {std::int32_t(percent), false, kRecordsPercent},
        {p.longest_battle, true, 0},
        {fought ? p.shortest_battle : 0, true, 0},
        {p.best_payout, false, kRecordsMoney},
        {p.kills, false, kRecordsBlankUnit5},
        {p.drones_shot_down, false, kRecordsBlankUnit5},
        {p.enemy_weapons_destroyed, false, kRecordsCount},
        {p.weapons_destroyed, false, kRecordsCount},
        {p.total_earned, false, kRecordsMoney},
    };
    for (std::int32_t i = 0; i < std::int32_t(std::size(rows)); ++i) {
        const Row& row = rows[i];
        // Row spacing is tied to the sweep bar in records_row_reveal, which starts 7 pixels higher
        // at 117 + 22 * row. Change both together.
        const std::int32_t y = 124 + 22 * i;
        const std::uint32_t colour = records_row_reveal(front_end, ui, i, screen.page_timer);
        if (row.time)
            records_draw_time(front_end, ui, std::uint32_t(row.value), y, colour);
        else
            records_draw_number(front_end, ui, std::uint32_t(row.value), y, colour, row.flags);
        records_draw_label(ui, "record_rumble_labels", i, y,
                           records_row_reveal(front_end, ui, i, screen.page_timer));
    }
}

void records_game_rows(FrontEnd& front_end, Ui& ui, RecordsScreen& screen)
{
    if (front_end.world == nullptr)
        return;
    const World& world = *front_end.world;
    for (std::int32_t i = 0; i < 4; ++i) {
        // The sweep bar for this page uses 190 + 24 * row, again 7 pixels above the text, so the
        // two formulas belong together.
        const std::int32_t y = 197 + 24 * i;
        const std::uint32_t colour = records_row_reveal(front_end, ui, i, screen.page_timer);
        switch (i) {
        case 0:
            records_draw_number(front_end, ui, std::uint32_t(world.story.days_played), y, colour,
                                kRecordsBlankUnit6);
            break;
        case 1:
            records_draw_number(front_end, ui, std::uint32_t(world.profile.saves), y, colour, kRecordsCount);
            break;
        case 2:
            records_draw_time(front_end, ui, std::uint32_t(world.profile.play_time), y, colour);
            break;
        default:
            // The stored percentage loses its fraction here: 99.9 shows as 99.
            records_draw_number(front_end, ui, std::uint32_t(std::int32_t(screen.completion)), y, colour,
                                kRecordsPercent);
            break;
        }
        records_draw_label(ui, "record_game_labels", i, y,
                           records_row_reveal(front_end, ui, i, screen.page_timer));
    }
}

void records_statistics_page(FrontEnd& front_end, Ui& ui, RecordsScreen& screen, const RecordsPage& page,
                             bool battle)
{
    // The title fades in over 0.3 seconds. At a cadence of 60 that is 18 updates, so a timer of 9
    // gives an alpha of 0.5; the divisor is at least 1.
    const float alpha = std::min(1.0f, float(screen.page_timer) / float(records_cadence_steps(ui, 0.3f)));
    records_draw_title(ui, page.title, 4, page.title_x, page.title_y, alpha);
    records_draw_dim_menu(ui);
    records_draw_base(front_end, ui);
    records_count(screen.page_timer);
    // Until the opening 0.3 seconds have passed, the rows aren't drawn and back isn't read, so a
    // press during that time is not acted on by this page.
    if (screen.page_timer <= std::int32_t(float(ui.cadence) * 0.3f))
        return;
    records_draw_rows(ui, page.sprites, 0);
    if (battle)
        records_battle_rows(front_end, ui, screen);
    else
        records_game_rows(front_end, ui, screen);
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kRecordsCueBack);
        screen.step = kRecordsStepMenu;
    }
}

void records_leaving(FrontEnd& front_end, Ui& ui, RecordsScreen& screen)
{
    ui.pulse_base = ui.tick;
    records_draw_menu(front_end, ui);
    // The test comes after the decrement, so a countdown of 30 keeps the menu up for 30 more
    // updates and the exit happens on the 31st.
    if (--screen.fade_countdown >= 0)
        return;
    screen.song.shown = false;
    screen.help_shown = false;
    ui_stop_music(ui);
    // The exit taken depends on where the player came from: 1 leads back for the club, 0 is used
    // for any other state. return_state must therefore survive the whole visit.
    front_end.exit_index = screen.return_state == kRecordsClubState ? 1 : 0;
    screen.step = kRecordsStepDone;
}

void records_draw_trophies(Ui& ui, const RecordsScreen& screen)
{
    if (screen.trophies.empty())
        return;
    const std::vector<double> models =
        ui_table_numbers(ui, kRecordsLayout, "record_trophy_models", kRecordsTrophyModels);
    for (const TrophyDraw& draw : screen.trophies) {
        // The slot indexes the model list read above, so draws outside 0 to 7 are skipped.
        if (draw.slot < 0 || draw.slot >= kRecordsTrophyModels)
            continue;
        const float position[3] = {draw.x, draw.y, draw.z};
        const float rotation[3] = {draw.tilt, 0.0f, 0.0f};
        ui_trophy_draw(ui, int(models[std::size_t(draw.slot)]), position, rotation, kRecordsTrophyLayer,
                       draw.spin);
    }
}

} // namespace

// Returns the front end's screen state as a RecordsScreen. If another screen's state is held, it
// is destroyed and replaced by a fresh one, so references into the old state must not be kept
// across this call. The reference returned lasts as long as the front end holds this screen.
RecordsScreen& records_screen(FrontEnd& front_end)
{
    if (!std::holds_alternative<RecordsScreen>(front_end.screen))
        front_end.screen = RecordsScreen{};
    return std::get<RecordsScreen>(front_end.screen);
}

void records_draw_rows(Ui& ui, const char* table, std::size_t first)
{
    std::vector<LayoutSprite> rows;
    ui_layout_sprite_rows(rows, ui, kRecordsLayout, table);
    // A negative sprite number ends the run, so rows after it are reached only by a call with a
    // larger first.
    for (std::size_t i = first; i < rows.size() && rows[i].sprite >= 0; ++i)
        ui_draw_layout_sprite(ui, rows[i]);
}

// Converts seconds to updates, cutting the fraction. The result is never below 1, because callers
// divide by it.
std::int32_t records_cadence_steps(const Ui& ui, float seconds)
{
    return std::max(1, std::int32_t(float(ui.cadence) * seconds));
}

// Has to run before the first update, since records_start already picks the music by return_state,
// and records_leaving later picks the exit by it.
void records_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    records_screen(front_end).return_state = front_end.previous_state;
}

void records_update(FrontEnd& front_end, Ui& ui)
{
    RecordsScreen& screen = records_screen(front_end);
    // The trophy list holds one update's draws: it is emptied here, may be filled while the step
    // runs, and is drawn at the end. Without this, draws would pile up from update to update.
    screen.trophies.clear();
    switch (screen.step) {
    case kRecordsStepStart:
        records_start(front_end, ui, screen);
        break;
    case kRecordsStepFadingIn:
        ui.pulse_base = ui.tick;
        records_draw_menu(front_end, ui);
        // Input stays off until the fade has finished; only then is the song caption shown and the
        // menu step entered.
        if (ui.fade_phase == 0) {
            ui_show_menu_song(ui, screen.song);
            screen.step = kRecordsStepMenu;
        }
        break;
    case kRecordsStepMenu:
        records_main_menu(front_end, ui, screen);
        break;
    case kRecordsStepBattlePage:
        records_statistics_page(front_end, ui, screen, kRecordsBattlePage, true);
        break;
    case kRecordsStepGamePage:
        records_statistics_page(front_end, ui, screen, kRecordsGamePage, false);
        break;
    case kRecordsStepTournamentMenu:
        records_tournament_menu(front_end, ui);
        break;
    case kRecordsStepAreaGrid:
        records_area_grid_page(front_end, ui);
        break;
    case kRecordsStepSideGrid:
        records_side_grid_page(front_end, ui);
        break;
    case kRecordsStepLeaving:
        records_leaving(front_end, ui, screen);
        break;
    // Also covers the done step, so the menu stays drawn for any updates that still come after the
    // exit has been chosen.
    default:
        records_draw_menu(front_end, ui);
        break;
    }
    // On a visit from the club the jukebox is run on each update, whatever the step, so song
    // selection goes on while the records are open.
    if (screen.return_state == kRecordsClubState) {
        UiMusicPort port(ui);
        select_song(front_end.jukebox, port, front_end.update_count, 1.0f);
    }
    // The help line, level meter, song caption and trophies are shared by all steps, so they are
    // handled here after the step has run.
    if (screen.help_shown)
        ui_draw_text_box(ui, screen.help, kRecordsWhite, kRecordsHelpLayer);
    ui_timeline_draw(ui, screen.level_meter);
    ui_update_song(ui, screen.song);
    records_draw_trophies(ui, screen);
}

// Undoes what the screen leaves in shared state: music, trophies and the clear colour, which goes
// back to opaque black.
void records_leave(FrontEnd& front_end, Ui& ui)
{
    ui_stop_music(ui);
    records_screen(front_end).trophies.clear();
    ui_trophy_reset(ui);
    ui.clear_colour = 0xFF000000u;
}

void read_tournaments(FrontEnd& front_end, Ui& ui, RecordsScreen& screen)
{
    // All three lists get their full length before any file is read, so a tournament with no
    // usable data keeps an empty name and faces of -1, and later indexing stays in range.
    const std::size_t count = std::size_t(RecordsScreen::kTournaments);
    screen.names.assign(count, {});
    screen.pilot_faces.assign(count, -1);
    screen.machine_faces.assign(count, -1);
    records_read_forms(ui, "tables/tournaments.sexp", "tournament", [&](bsexp::SexpRef form) {
        const std::optional<std::int32_t> id = bsexp::sexp_int_by_key(form, "id");
        if (!id || *id < 0 || *id >= RecordsScreen::kTournaments)
            return;
        const std::string name = bsexp::sexp_string_by_key(form, "name").value_or(std::string());
        screen.names[std::size_t(*id)] = ui_text_codes(ui, name);
    });
    // The faces are found by joining tables: the schedule gives a tournament's opponent, the
    // opponent gives a pilot, the pilot gives two identities, and each identity gives a sprite. If
    // opponent 7 has pilot 3, whose identity is 12, the pilot's face is the sprite stored for
    // identity 12. The lists are read in full first and joined at the end, so the order of forms
    // within a file doesn't matter.
    std::vector<std::int32_t> opponent_pilot;
    records_read_forms(ui, "tables/opponents.sexp", "opponent", [&](bsexp::SexpRef form) {
        const std::optional<std::int32_t> id = bsexp::sexp_int_by_key(form, "id");
        if (id)
            records_put(opponent_pilot, *id, bsexp::sexp_int_by_key(form, "pilot").value_or(-1));
    });
    std::vector<std::int32_t> identity;
    std::vector<std::int32_t> machine_identity;
    records_read_forms(ui, "tables/pilots.sexp", "pilot", [&](bsexp::SexpRef form) {
        const std::int32_t id = bsexp::sexp_int_by_key(form, "id").value_or(-1);
        records_put(identity, id, bsexp::sexp_int_by_key(form, "identity").value_or(-1));
        records_put(machine_identity, id, bsexp::sexp_int_by_key(form, "gantrek_identity").value_or(-1));
    });
    std::vector<std::int32_t> sprite;
    records_read_forms(ui, "tables/identities.sexp", "identity", [&](bsexp::SexpRef form) {
        const std::optional<std::int32_t> id = bsexp::sexp_int_by_key(form, "id");
        if (id)
            records_put(sprite, *id, bsexp::sexp_int_by_key(form, "sprite").value_or(-1));
    });
    for (std::int32_t i = 0; i < RecordsScreen::kTournaments; ++i) {
        const std::int32_t opponent = schedule_tournament(front_end.schedule, i).fixed_opponent;
        const std::int32_t pilot = records_at(opponent_pilot, opponent);
        // No fixed opponent, or one without a pilot, leaves both faces at -1.
        if (opponent < 0 || pilot < 0)
            continue;
        screen.pilot_faces[std::size_t(i)] = records_at(sprite, records_at(identity, pilot));
        screen.machine_faces[std::size_t(i)] = records_at(sprite, records_at(machine_identity, pilot));
    }
}

void records_draw_base(FrontEnd& front_end, Ui& ui)
{
    // The day and money boxes need a world; the layout sprites are drawn with or without one.
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, kRecordsBoxesLayer);
        ui_draw_money_box(ui, *front_end.world, kRecordsBoxesLayer);
    }
    records_draw_rows(ui, "record_sprites", 0);
}

void records_draw_menu(FrontEnd& front_end, Ui& ui)
{
    records_draw_base(front_end, ui);
    // Rows from 3 on belong to the live menu. The statistics pages call records_draw_base alone
    // and show row 3 dimmed instead.
    records_draw_rows(ui, "record_sprites", 3);
    if (const LayoutSprite* row =
            ui_table_row(ui, kRecordsLayout, "record_menu_sprites", records_screen(front_end).main_cursor);
        row != nullptr)
        ui_draw_layout_sprite(ui, *row);
    records_draw_rows(ui, "record_sprites_2", 0);
}

void records_draw_dim_menu(Ui& ui)
{
    // Takes the row by value, so the layout table keeps its own layer and colour. Only the alpha
    // byte is replaced, with 0x40, about a quarter of full strength.
    const auto dimmed = [](LayoutSprite row, std::int32_t layer) {
        row.blend = layer;
        row.color = (row.color & 0x00FFFFFFu) | (kRecordsDimAlpha << 24);
        return row;
    };
    if (const LayoutSprite* row = ui_table_row(ui, kRecordsLayout, "record_sprites", 3); row != nullptr)
        ui_draw_layout_sprite(ui, dimmed(*row, 2));
    for (std::int32_t i = 0; i < kRecordsMenuItems; ++i) {
        if (const LayoutSprite* row = ui_table_row(ui, kRecordsLayout, "record_sprites_2", i); row != nullptr)
            ui_draw_layout_sprite(ui, dimmed(*row, 3));
    }
}

void records_draw_title(Ui& ui, std::int32_t texture, std::int32_t layer, float x, float y, float alpha)
{
    SpriteDraw sprite = ui_sprite(ui, texture);
    // The sprite is placed by its centre, while callers give the top left corner, so half the
    // texture's size is added: a texture 100 wide at x 57 is centred on 107.
    sprite.x = x + float(ui_texture_width(ui, texture)) / 2.0f;
    sprite.y = y + float(ui_texture_height(ui, texture)) / 2.0f;
    sprite.blend = layer;
    sprite.alpha = alpha;
    sprite.flags |= kSpriteCentred;
    ui_draw_sprite(ui, sprite);
}

void records_draw_number(FrontEnd& front_end, Ui& ui, std::uint32_t value, std::int32_t y,
                         std::uint32_t colour, std::uint32_t flags)
{
    const RecordsNumberText text = records_number_codes(records_screen(front_end).glyphs, value, flags);
    std::vector<std::int16_t> codes(text.number.begin(), text.number.end());
    // Measured before the suffix is added, so the digits end at the same right edge in all rows
    // and the suffix hangs out past it.
    const std::int32_t width = text_codes_width(ui, codes);
    codes.insert(codes.end(), text.suffix.begin(), text.suffix.end());
    const std::int32_t right =
        ui_table_number(ui, kRecordsLayout, "record_value_right", 0, kRecordsValueRight);
    ui_draw_text(ui, codes, right - width, y, kRecordsTextLayer, kRecordsGlyphSize, kRecordsGlyphSize, colour,
                 kRecordsMaxGlyphs, 0);
}

void records_draw_time(FrontEnd& front_end, Ui& ui, std::uint32_t frames, std::int32_t y,
                       std::uint32_t colour)
{
    const auto glyphs = records_time_codes(records_screen(front_end).glyphs, frames);
    const std::int32_t right =
        ui_table_number(ui, kRecordsLayout, "record_time_right", 0, kRecordsValueRight);
    // Starts a fixed 100 to the left of the edge rather than measuring, so a time drawn with an
    // edge of 522 begins at 422.
    ui_draw_text(ui, glyphs, right - kRecordsTimeLead, y, kRecordsTextLayer, kRecordsGlyphSize,
                 kRecordsGlyphSize, colour, kRecordsMaxGlyphs, 0);
}

// Gives a row's text colour and also has effects: it can play the row's start cue and draws the
// sweep bar while that is due. It is therefore not a plain lookup, and a further call in the same
// update repeats both.
std::uint32_t records_row_reveal(FrontEnd& front_end, Ui& ui, std::int32_t row, std::int32_t timer)
{
    const std::int32_t c = ui.cadence;
    // Updates since this row's turn began; rows start 0.2 seconds apart after the opening 0.3. At
    // a cadence of 60 and a timer of 42, row 2 gets 42 - 18 - 24 = 0, the one update that plays
    // its cue.
    const std::int32_t b = timer + std::int32_t(-0.3f * float(c)) - row * std::int32_t(0.2f * float(c));
    if (b == 0)
        ui_play_sound(ui, 0, kRecordsCueRowStart);
    const float shown = float(std::max(b, 0));
    // Two ramps run from the same start: a, the opacity, is full after 1.5 seconds, and g, the
    // change from yellow to white, after 5. A row is thus readable well before it has lost its
    // tint. Both are 0 while the row waits.
    const std::int32_t a =
        std::min(255, std::int32_t(shown / float(records_cadence_steps(ui, 1.5f)) * 255.0f));
    const std::int32_t g =
        std::min(255, std::int32_t(shown / float(records_cadence_steps(ui, 5.0f)) * 255.0f));
    // The bar lives only in the first quarter of the opacity ramp. Up to a = 31 it has full width
    // and alpha 127; from 32 on its alpha is half of l, and from 40 on it also narrows. At a = 48,
    // l is 63, giving alpha 31 and a width of about 0.66.
    if (a >= 1 && a <= 63) {
        const std::int32_t l = 255 - 4 * a;
        std::uint32_t bar_alpha = 127;
        float width = 1.0f;
        if (l <= 128) {
            bar_alpha = std::uint32_t(float(l) * 0.5f);
            width = l > 95 ? 1.0f : float(l) / 96.0f;
        }
        // The menu cursor tells which statistics page is up, since those pages don't move it while
        // they are open.
        const bool battle = records_screen(front_end).main_cursor == 0;
        const float y = battle ? float(117 + 22 * row) : float(190 + 24 * row);
        SpriteDraw bar = ui_sprite(ui, kRecordsSweepTexture);
        bar.x = kRecordsSweepX + float(ui_texture_width(ui, kRecordsSweepTexture)) / 2.0f;
        bar.y = y + float(ui_texture_height(ui, kRecordsSweepTexture)) / 2.0f;
        bar.scale_x = width;
        bar.blend = kRecordsSweepLayer;
        bar.color =
            (colour_lerp(kRecordsYellow, kRecordsWhite, float(a) / 255.0f) & 0x00FFFFFFu) | (bar_alpha << 24);
        bar.flags |= kSpriteCentred;
        ui_draw_sprite(ui, bar);
    }
    return (colour_lerp(kRecordsYellow, kRecordsWhite, float(g) / 255.0f) & 0x00FFFFFFu) |
           (std::uint32_t(a) << 24);
}

// Share of the listed tournaments won and events done, over the tournaments listed plus the
// schedule's talk triggers. With 5 of 10 tournaments and 15 of 30 triggers it is 20 / 40, or 50.
// Without a world nothing counts as done and the result is 0.
float records_completion_percent(FrontEnd& front_end, Ui& ui)
{
    std::int32_t n = 0;
    std::int32_t w = 0;
    const World* world = front_end.world;
    if (const LayoutTable* table = ui_find_table(ui, kRecordsLayout, "record_percent_tournaments");
        table != nullptr) {
        for (const double value : table->values) {
            // The value -1 ends the list; entries after it are not counted.
            if (value == -1.0)
                break;
            ++n;
            if (world != nullptr && tournament_won(world->story, std::int32_t(value)))
                ++w;
        }
    }
    const std::int32_t e = world != nullptr ? count_events_done(world->story, front_end.schedule) : 0;
    const std::int32_t t = count_talk_triggers(front_end.schedule);
    // Nothing to count would be 0 / 0.
    if (n + t == 0)
        return 0.0f;
    return float(w + e) / float(n + t) * 100.0f;
}

// Mixes red, green and blue one by one and takes the alpha from `to` unmixed. Halfway from
// 0xFFFFD300 to 0xFFFFFFFF gives 0xFFFFE97F, the fraction being cut.
std::uint32_t colour_lerp(std::uint32_t from, std::uint32_t to, float t)
{
    // Keeps each mixed channel within 0 to 255, so none can spill into its neighbour when shifted
    // back.
    t = std::clamp(t, 0.0f, 1.0f);
    std::uint32_t out = to & 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const float a = float((from >> shift) & 0xFFu);
        const float b = float((to >> shift) & 0xFFu);
        out |= std::uint32_t(std::int32_t(a * (1.0f - t) + b * t)) << shift;
    }
    return out;
}
