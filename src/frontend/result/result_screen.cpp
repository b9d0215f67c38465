/*
 * Runs the result screen as a chain of steps: wait, settle the figures, open the sheet, fade in,
 * show a trophy if there is one, count the figures up, take the menu choice and fade out.
 * result_enter clears the state, result_update runs one step per call and result_leave books the
 * earnings. The screen's own state lives in the front end's screen variant, while the fight result
 * and the story money are read from the world, whose money the counting changes directly. Two
 * timers drive the pictures: sheet_timer rises and unfolds the sheet, trophy_timer falls and moves
 * the trophy.
 */
#include "frontend/result/result_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <SDL3/SDL_log.h>

#include "frontend/fight/ask_for_fight.h"
#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/message_texts.h"
#include "frontend/number_group.h"
#include "frontend/result/result_figures.h"
#include "frontend/state_id.h"
#include "ui/layouts/ui_files.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/trophy_calls.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/flow/fight_result.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

constexpr const char* kResultLayout = "result";
// The numbers are not the running order: kResultTrophy comes between the fade in and the counting,
// and is skipped when there is no trophy. kResultDone has no case of its own in result_update.
constexpr std::int32_t kResultWait = 0;
constexpr std::int32_t kResultSettle = 1;
constexpr std::int32_t kResultOpen = 2;
constexpr std::int32_t kResultFadeIn = 3;
constexpr std::int32_t kResultCounting = 4;
constexpr std::int32_t kResultMenu = 5;
constexpr std::int32_t kResultFadeOut = 6;
constexpr std::int32_t kResultDone = 7;
constexpr std::int32_t kResultTrophy = 8;
// The previous state that means a return from the replay. The figures then appear finished, and
// the trophy and counting steps are passed over.
constexpr std::int32_t kFromReplay = 5;
constexpr std::int32_t kResultSets[] = {1680, 1664};
constexpr std::uint32_t kResultHelp = 0x249840;
constexpr float kSheetFull = 3600.0f;
// The last of the eleven rows starts at 130 and takes 10 ticks to unfold, so counting begins when
// the whole sheet is open. Changing the row count or the row timing in result_sheet_draw calls for
// a new value here.
constexpr float kCountingFrom = 140.0f;
constexpr float kTrophyStart = 180.0f;
constexpr float kTrophyGoneTimer = -30.0f;
constexpr float kTrophyTurnStep = 0.02f;
constexpr std::int32_t kResultMenuFlags = 23;
constexpr std::int32_t kResultMoveCue = 4;
constexpr std::int32_t kResultAcceptCue = 5;
constexpr std::int32_t kResultBackCue = 8;
constexpr std::int32_t kGoOn = 1;
constexpr std::int32_t kSheetRows = 11;
constexpr std::int32_t kPrizeRow = 2;
// Two rows of the header table beyond the eleven sheet rows, shown in turn in place of the prize
// row when the prize was halved.
constexpr std::int32_t kRentalFlipRows[] = {12, 13};
constexpr std::int32_t kRentalFlipTicks = 60;
constexpr std::uint32_t kResultWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kResultHelpColour = 0xFFF0F0F0u;
constexpr std::uint32_t kPrizeColour = 0xFF84FF00u;
constexpr std::uint32_t kCostColour = 0xFFFF0000u;
constexpr std::int32_t kPlusTexture = 3749;
constexpr std::int32_t kMinusTexture = 3748;
constexpr std::int32_t kCoverTexture = 3708;
constexpr std::uint32_t kCoverFlags = 0x10000000u;
constexpr std::int32_t kTrophyModelLayer = 13;

ResultScreen& result_screen(FrontEnd& front_end)
{
    // If the variant holds another screen's state, that state is destroyed and a default one made,
    // so references to the old one must not be kept.
    if (ResultScreen* screen = std::get_if<ResultScreen>(&front_end.screen))
        return *screen;
    return front_end.screen.emplace<ResultScreen>();
}

std::int32_t result_cadence(const FrontEnd& front_end)
{
    return front_end.states[std::size_t(front_end.state)].cadence;
}

float result_frame_step(const FrontEnd& front_end)
{
    const std::int32_t cadence = result_cadence(front_end);
    // Timers count sixtieths of a second whatever the cadence: 60 gives steps of 1, 30 gives steps
    // of 2. A cadence of 0 falls back to 1 instead of dividing by zero.
    return cadence > 0 ? 60.0f / float(cadence) : 1.0f;
}

float result_half_cadence(const FrontEnd& front_end)
{
    return float(result_cadence(front_end) / 2);
}

void result_draw_sprite_at(Ui& ui, std::int32_t texture, float x, float y, std::int32_t layer,
                           std::uint32_t colour)
{
    SpriteDraw s = ui_sprite(ui, texture);
    s.x = x;
    s.y = y;
    s.blend = layer;
    s.color = colour;
    ui_draw_sprite(ui, s);
}

void result_fill_sheet_values(ResultScreen& s, const World& world)
{
    const FightResult& r = world.battle_state.result;
    // The index is the sheet row, so this order must match the layout table. Rows 0 and 3 carry no
    // number. Row 1 is the money recorded with the fight and stays put, while row 10 is the live
    // story money and moves as it is counted.
    s.sheet_values[0] = 0;
    s.sheet_values[1] = r.money;
    s.sheet_values[2] = s.shown_prize;
    s.sheet_values[3] = 0;
    for (int i = 0; i < 4; ++i)
        s.sheet_values[4 + i] = s.shown_weapon_repairs[i];
    s.sheet_values[8] = s.shown_frame_repair;
    s.sheet_values[9] = s.shown_repairs_total;
    s.sheet_values[10] = world.story.money;
}

void result_final_figures(ResultScreen& s, const FightResult& r)
{
    s.shown_prize = r.prize;
    for (int i = 0; i < 4; ++i)
        s.shown_weapon_repairs[i] = r.weapon_repairs[i];
    s.shown_frame_repair = r.body_repair;
    s.shown_repairs_total = r.total_repair;
}

std::int32_t screen_target_money(const ResultScreen& s, const World& world)
{
    // Starts from the money recorded in the fight result, not from the story's, which changes
    // during the count; otherwise the target would run ahead with each step.
    return result_target_money(world.battle_state.result.money, s.settlement);
}

// The figures first, one at a time; once they stand, the money.
void result_count_on(FrontEnd& front_end, ResultScreen& s)
{
    World& world = *front_end.world;
    const FightResult& r = world.battle_state.result;
    const std::int32_t cadence = result_cadence(front_end);
    // The order here is the order of counting, and the targets below must follow it entry for
    // entry.
    std::int32_t* shown[] = {&s.shown_prize,
                             &s.shown_weapon_repairs[0],
                             &s.shown_weapon_repairs[1],
                             &s.shown_weapon_repairs[2],
                             &s.shown_weapon_repairs[3],
                             &s.shown_frame_repair,
                             &s.shown_repairs_total};
    const std::int32_t targets[] = {
        r.prize,       r.weapon_repairs[0], r.weapon_repairs[1], r.weapon_repairs[2], r.weapon_repairs[3],
        r.body_repair, r.total_repair};
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        if (*shown[i] != targets[i]) {
            *shown[i] = result_count_step(*shown[i], targets[i], cadence);
            // One figure moves per update, so a later one waits until those before it stand. A
            // figure whose target is 0 already stands and costs no update.
            return;
        }
    }
    const std::int32_t target = screen_target_money(s, world);
    if (world.story.money != target)
        world.story.money = result_money_step(world.story.money, s.settlement, target, cadence);
    // The menu opens only in the update in which the money reaches its target.
    if (world.story.money != target)
        return;
    result_final_figures(s, r);
    if (s.previous_state != kFromReplay)
        world.story.money = target;
    s.step = kResultMenu;
}

std::int32_t result_look_up_trophy(FrontEnd& front_end, Ui& ui)
{
    const World& world = *front_end.world;
    const FightResult& r = world.battle_state.result;
    std::int32_t trophy = kNoTrophy;
    // A trophy needs the fixed opponent beaten and the result's front_end_flag clear; the
    // tournament is then taken from the story's lineup at the selected area.
    if (r.special_defeated == 1 && r.front_end_flag == 0) {
        const std::int32_t tournament =
            world.story.lineup[std::size_t(slot_pair_index(world.story.area_selected))];
        bsexp::SexpDocument doc;
        std::string error;
        // An unreadable table is logged and leaves no trophy, so the screen goes on to the
        // counting.
        if (ui_read_file(ui, "tables/trophies.sexp", doc, error))
            trophy = trophy_for_tournament(doc, tournament);
        else
            SDL_Log("result: %s%s (gs_extract --only scenes)", error.c_str(), ui_parse_detail(doc).c_str());
    }
    // Comes last so that the developer switch replaces the looked-up trophy, and can show one
    // after a fight that earned none.
    dev_trophy(trophy);
    return trophy;
}

void result_settle(FrontEnd& front_end, Ui& ui, ResultScreen& s)
{
    const World& world = *front_end.world;
    const FightResult& r = world.battle_state.result;
    s.menu_cursor = 0;
    for (const std::int32_t set : kResultSets)
        ui_use_texture_set(ui, set, -1);
    s.sheet_timer = 0.0f;
    s.trophy_timer = kTrophyStart;
    // Worked out once and kept, because the target money, the size of the money steps and the
    // booking in result_leave must all use the same settlement.
    s.settlement = money_after_costs(r, world.story);
    s.grade = result_grade(r);
    // Kills and play time are shown at their final values at once; only the money figures count
    // up.
    s.shown_kills = r.ko_count;
    s.shown_steps = std::uint32_t(r.length);
    s.trophy = result_look_up_trophy(front_end, ui);
    s.trophy_turn = 0.0f;
    // The show-only fight behind the sheet.
    ask_for_fight(front_end, FightKind::kShow);
    ui_help_line(ui, s.help_box, read_text_strings(ui, kResultHelp));
    std::printf("result: %s prize %d repairs %d settlement %d money %d\n",
                r.standing != 0 ? "returned" : "destroyed", int(r.prize), int(r.total_repair),
                int(s.settlement), int(world.story.money));
    s.step = kResultOpen;
}

void result_open_sheet(FrontEnd& front_end, Ui& ui, ResultScreen& s)
{
    ui_show_menu_song(ui, s.song);
    ui_timeline_start(ui, s.level_meter, "level_meter_a");
    // The timer and the fade are given the same length, so the step can follow the fade by its own
    // timer.
    s.fade_timer = result_half_cadence(front_end);
    ui_fade_second_half(ui, s.fade_timer);
    if (s.previous_state == kFromReplay) {
        // Set before the first sheet is drawn, so after a replay the fade already uncovers the
        // finished sheet.
        result_final_figures(s, front_end.world->battle_state.result);
        s.sheet_timer = kSheetFull;
        s.trophy_timer = kTrophyGoneTimer;
    }
    s.step = kResultFadeIn;
}

void result_fade_in(FrontEnd& front_end, Ui& ui, ResultScreen& s)
{
    s.fade_timer -= result_frame_step(front_end);
    if (s.fade_timer >= 0.0f)
        return;
    // The track depends on the outcome: a standing of 0 plays 4, a standing of 1 plays 3.
    ui_play_music(ui, 4 - front_end.world->battle_state.result.standing, true);
    if (s.previous_state == kFromReplay) {
        s.sheet_timer = kSheetFull;
        result_final_figures(s, front_end.world->battle_state.result);
        s.step = kResultMenu;
    } else if (s.trophy >= 0 && s.trophy < kTrophyCount) {
        s.step = kResultTrophy;
    } else {
        s.step = kResultCounting;
    }
}

void result_counting(FrontEnd& front_end, Ui& ui, ResultScreen& s)
{
    const bool accept = ui_accept_pressed(ui, nullptr);
    // Accept wins when both are pressed in one update, so only one cue sounds.
    const bool back = !accept && ui_back_pressed(ui);
    if (accept || back) {
        ui_play_sound(ui, 0, accept ? kResultAcceptCue : kResultBackCue);
        // Either button cuts the count short: the figures and the money jump to the values the
        // counting would have reached, and the sheet opens in full.
        result_final_figures(s, front_end.world->battle_state.result);
        if (s.previous_state != kFromReplay)
            front_end.world->story.money = screen_target_money(s, *front_end.world);
        s.sheet_timer = kSheetFull;
        s.step = kResultMenu;
    } else {
        s.sheet_timer = std::min(s.sheet_timer + result_frame_step(front_end), kSheetFull);
    }
    // The trophy step hands over with the timer just below zero. Its further fall here swings the
    // camera, slides the caption out and fades the cover while the sheet unfolds. Without a trophy
    // it falls too, but result_trophy_draw returns before using it.
    s.trophy_timer -= result_frame_step(front_end);
}

SpriteRect result_menu_rect(Ui& ui, std::int32_t item)
{
    const LayoutSprite* row = ui_table_row(ui, kResultLayout, "result_menu_sprites", item);
    // A missing row or one without a sprite gives an empty rectangle, so the menu still runs when
    // the layout lacks it.
    if (row == nullptr || row->sprite < 0)
        return SpriteRect{};
    return ui_sprite_rect(ui, row->sprite, (row->flags & 0x8u) != 0, row->x, row->y);
}

void result_menu_move(Ui& ui, ResultScreen& s)
{
    const SpriteRect rects[] = {result_menu_rect(ui, 0), result_menu_rect(ui, 1)};
    // The second way of choosing is tried only when the first reports 0, so one update does not go
    // through both.
    if (ui_menu_move(ui, &s.menu_cursor, 0, 2, kResultMenuFlags, 0, kResultMoveCue, rects) == 0)
        ui_cycle_choice(ui, s.menu_cursor, 0, 2, true, 0, kResultMoveCue);
}

// Taken after the menu is drawn, so a back shows on the next update.
void result_menu_answer(FrontEnd& front_end, Ui& ui, ResultScreen& s)
{
    const SpriteRect rects[] = {result_menu_rect(ui, 0), result_menu_rect(ui, 1)};
    // The index is forced to 0 or 1, so the array is never read out of range whatever the cursor
    // holds.
    if (ui_accept_pressed(ui, &rects[s.menu_cursor == kGoOn ? 1 : 0])) {
        ui_play_sound(ui, 0, kResultAcceptCue);
        s.fade_timer = result_half_cadence(front_end);
        ui_begin_fade(ui, 0, s.fade_timer);
        // Back does not leave the screen: it moves the cursor to the go-on item, and accept must
        // follow. With the cursor already there it does nothing.
        s.step = kResultFadeOut;
    } else if (ui_back_pressed(ui) && s.menu_cursor != kGoOn) {
        s.menu_cursor = kGoOn;
        ui_play_sound(ui, 0, kResultBackCue);
    }
}

void result_fade_out(FrontEnd& front_end, Ui& ui, ResultScreen& s)
{
    s.fade_timer -= result_frame_step(front_end);
    if (s.fade_timer >= 0.0f)
        return;
    ui_stop_music(ui);
    s.song.shown = false;
    // The exit is settled only once the fade has run out, but the choice cannot change meanwhile,
    // since the fade step takes no menu input.
    front_end.exit_index = s.menu_cursor == kGoOn ? 1 : 0;
    s.step = kResultDone;
}

// The trophy model on its stand, seen from the camera blend of its size, its caption and
// the darkening behind it.
void result_trophy_draw(Ui& ui, ResultScreen& s)
{
    if (s.trophy < 0 || s.trophy >= kTrophyCount)
        return;
    // The model stands still while the trophy is presented and turns by 0.02 a draw once the timer
    // is below zero.
    if (s.trophy_timer < 0.0f)
        s.trophy_turn += kTrophyTurnStep;
    // A missing model table shows no model, not model 0.
    if (ui_find_table(ui, kResultLayout, "battle_trophy_models") != nullptr) {
        const std::vector<double> models =
            ui_table_numbers(ui, kResultLayout, "battle_trophy_models", kTrophyCount);
        const std::array<float, 6> view = trophy_camera(s.trophy, s.trophy_timer);
        // The first three blended values and the last three are passed as two separate triples.
        ui_trophy_draw(ui, int(models[std::size_t(s.trophy)]), view.data(), view.data() + 3,
                       kTrophyModelLayer, s.trophy_turn);
    }
    if (const LayoutSprite* row = ui_table_row(ui, kResultLayout, "result_trophy_captions", s.trophy)) {
        // The offset goes on a copy; added to the table's own row it would pile up from draw to
        // draw.
        LayoutSprite moved = *row;
        moved.x += trophy_caption_offset(s.trophy_timer);
        ui_draw_layout_sprite(ui, moved);
    }
    const std::int32_t alpha = trophy_cover_alpha(s.trophy_timer);
    if (alpha > 0) {
        SpriteDraw cover = ui_sprite(ui, kCoverTexture);
        cover.x = -32.0f;
        cover.y = -32.0f;
        cover.scale_x = 22.0f;
        cover.scale_y = 17.0f;
        cover.flags |= kCoverFlags;
        cover.blend = 257;
        // The alpha fills the top byte and the colour below it stays zero, so 160 becomes
        // 0xA0000000, a half-clear black.
        cover.color = std::uint32_t(alpha) << 24;
        ui_draw_sprite(ui, cover);
    }
}

std::int32_t result_digits_of(std::int64_t value)
{
    std::int32_t n = 1;
    // Counts digits without the sign: 0 has one, -450 has three. The 64-bit value lets the lowest
    // 32-bit number be negated without overflow.
    for (value = value < 0 ? -value : value; value >= 10; value /= 10)
        ++n;
    return n;
}

void result_sheet_number(Ui& ui, std::int32_t row, std::int32_t value, float y)
{
    std::uint32_t colour = kResultWhite;
    std::int32_t sign = -1;
    if (row == kPrizeRow) {
        // The prize keeps its plus even at 0, then in white. Rows 4 to 9 hold costs as positive
        // numbers and get a minus and the cost colour only when there is something to pay.
        sign = kPlusTexture;
        if (value != 0)
            colour = kPrizeColour;
    } else if (row >= 4 && row <= 9 && value != 0) {
        sign = kMinusTexture;
        colour = kCostColour;
    }
    ui_draw_number_font(ui, kNumberRightEdge, value, 312, std::int32_t(y), 260, colour, 9, 1, 76);
    // The sign stands left of the right-aligned number, 11 pixels for each digit and three places
    // more: 12500 has five digits, so it is drawn at 312 - 88 = 224.
    if (sign >= 0)
        result_draw_sprite_at(ui, sign, float(312 - 11 * (result_digits_of(value) + 3)), y, 260, colour);
}

} // namespace

void result_enter(FrontEnd& front_end, Ui& ui)
{
    ResultScreen& s = result_screen(front_end);
    // Clears whatever an earlier visit left in the state; previous_state has to be filled in after
    // this, or it would be wiped too.
    s = ResultScreen{};
    s.previous_state = front_end.previous_state;
    ui_trophy_reset(ui);
}

void result_update(FrontEnd& front_end, Ui& ui)
{
    // The step functions and the sheet use the world without checking it again.
    if (front_end.world == nullptr)
        return;
    ResultScreen& s = result_screen(front_end);
    ui_timeline_draw(ui, s.level_meter);
    ui_update_song(ui, s.song);
    switch (s.step) {
    case kResultWait:
        // A countdown of n waits n + 1 updates, so 0 goes on at the first one. This step and the
        // next two return without drawing the sheet, whose figures and help text are not ready
        // until they have run.
        if (--s.countdown < 0)
            s.step = kResultSettle;
        return;
    case kResultSettle:
        result_settle(front_end, ui, s);
        return;
    case kResultOpen:
        result_open_sheet(front_end, ui, s);
        return;
    case kResultFadeIn:
        result_sheet_draw(front_end, ui, s);
        result_fade_in(front_end, ui, s);
        break;
    case kResultTrophy:
        result_sheet_draw(front_end, ui, s);
        // sheet_timer stays at 0 during this step, so no sheet row is open behind the trophy. From
        // 180 the step lasts about three seconds.
        s.trophy_timer -= result_frame_step(front_end);
        if (s.trophy_timer < 0.0f)
            s.step = kResultCounting;
        break;
    case kResultCounting:
        result_counting(front_end, ui, s);
        // The sheet shows the figures as they stood before this update's step.
        result_sheet_draw(front_end, ui, s);
        // The step is checked again because result_counting may just have moved to the menu, where
        // the figures are already final.
        if (s.step == kResultCounting && s.sheet_timer >= kCountingFrom)
            result_count_on(front_end, s);
        break;
    case kResultMenu:
        // The cursor moves before the drawing, so the highlight shows the new item in the same
        // update.
        result_menu_move(ui, s);
        result_sheet_draw(front_end, ui, s);
        result_menu_draw(ui, s);
        result_menu_answer(front_end, ui, s);
        break;
    case kResultFadeOut:
        result_sheet_draw(front_end, ui, s);
        result_menu_draw(ui, s);
        result_fade_out(front_end, ui, s);
        break;
    default:
        // After the fade out the sheet and menu are still drawn on each update until the front end
        // leaves this state.
        result_sheet_draw(front_end, ui, s);
        result_menu_draw(ui, s);
        break;
    }
    result_trophy_draw(ui, s);
}

void result_leave(FrontEnd& front_end, Ui& ui)
{
    ui_stop_music(ui);
    // Set before the world check, so the fight counts as ended even without a world.
    front_end.fight_ended = true;
    ui_trophy_reset(ui);
    if (front_end.world == nullptr)
        return;
    ResultScreen& s = result_screen(front_end);
    World& world = *front_end.world;
    // Earnings are booked only when the cursor is on go-on; leaving by the other item adds nothing
    // here.
    if (s.menu_cursor == kGoOn)
        add_fight_earnings(world.battle_state.result, world.profile, world.story, s.settlement);
}

void result_sheet_draw(FrontEnd& front_end, Ui& ui, ResultScreen& s)
{
    const World& world = *front_end.world;
    // Refreshed on every draw, so a counting step made after the drawing appears on the next
    // update.
    result_fill_sheet_values(s, world);
    result_draw_sprite_at(ui, 2279, 0.0f, 376.0f, 258, kResultWhite);
    result_draw_sprite_at(ui, 2258, 0.0f, 376.0f, 258, kResultWhite);
    ui_draw_text_box(ui, s.help_box, kResultHelpColour, 263);
    const LayoutTable* rows = ui_find_table(ui, kResultLayout, "result_header_sprites");
    for (std::int32_t i = 0; rows != nullptr && i < kSheetRows && std::size_t(i) < rows->sprites.size();
         ++i) {
        const float from = 30.0f + 10.0f * float(i);
        // Rows start in order, 10 ticks apart from 30 on, so the first one not yet due ends the
        // loop. Row 2 starts at 50, is half open at 55 and full at 60.
        if (s.sheet_timer < from)
            break;
        LayoutSprite row = rows->sprites[std::size_t(i)];
        if (i == kPrizeRow && world.battle_state.result.half_prize != 0) {
            // The halved prize changes its row every 60 ticks; if the table is too short for the
            // replacement, the plain prize row stays.
            const std::size_t flip = std::size_t((ui.tick / kRentalFlipTicks) & 1);
            if (std::size_t(kRentalFlipRows[flip]) < rows->sprites.size())
                row = rows->sprites[std::size_t(kRentalFlipRows[flip])];
        }
        const float unfold = std::min((s.sheet_timer - from) / 10.0f, 1.0f);
        SpriteDraw d = ui_sprite(ui, row.sprite);
        d.x = row.x;
        d.y = row.y;
        d.blend = row.blend;
        d.color = row.color;
        d.alpha = row.z;
        d.flags = row.flags;
        d.scale_y = unfold;
        // The first row grows in width and height together, the others in height only.
        if (i == 0)
            d.scale_x = unfold;
        ui_draw_sprite(ui, d);
        if (i == 1 || i == 2 || i >= 4)
            result_sheet_number(ui, i, s.sheet_values[i], row.y);
    }
    // A grade of kNoGrade draws nothing. Otherwise the plate slides in from the right at 30 pixels
    // a tick: at 20 it is 300 pixels out, and it rests from 30 on.
    if (s.grade >= 0) {
        const std::int32_t texture = ui_table_number(ui, kResultLayout, "battle_result_sprites", s.grade, -1);
        const float slide = s.sheet_timer < 30.0f ? 30.0f * (30.0f - s.sheet_timer) : 0.0f;
        if (texture >= 0)
            result_draw_sprite_at(ui, texture, 357.0f + slide, 249.0f, 259, kResultWhite);
    }
    // Kills settle at 10, play time at 20 and the grade at 30, just as the first row begins to
    // open. Each number shares its label's offset so that they travel together.
    const float s1 = s.sheet_timer < 10.0f ? 30.0f * (10.0f - s.sheet_timer) : 0.0f;
    result_draw_sprite_at(ui, 2278, 336.0f + s1, 311.0f, 259, kResultWhite);
    ui_draw_number_font(ui, kNumberRightEdge, s.shown_kills, std::int32_t(578.0f + s1), 295, 260,
                        kResultWhite, 9, 1, 88);
    const float s2 = s.sheet_timer < 20.0f ? 30.0f * (20.0f - s.sheet_timer) : 0.0f;
    result_draw_sprite_at(ui, 2268, 336.0f + s2, 336.0f, 259, kResultWhite);
    ui_draw_play_time(ui, std::int32_t(s.shown_steps), std::int32_t(487.0f + s2), 334, 260, kResultWhite, 88);
    ui_draw_day_box(ui, world, 264);
    ui_draw_money_box(ui, world, 264);
}

void result_menu_draw(Ui& ui, const ResultScreen& screen)
{
    for (std::int32_t item = 0; item < 2; ++item) {
        if (const LayoutSprite* row = ui_table_row(ui, kResultLayout, "result_menu_sprites", item))
            ui_draw_layout_sprite(ui, *row);
        // The lit sprite is drawn in addition to the plain one, not instead of it, so an item
        // stays visible if its lit row is missing.
        if (screen.menu_cursor == item) {
            if (const LayoutSprite* lit = ui_table_row(ui, kResultLayout, "result_menu_sprites_2", item))
                ui_draw_layout_sprite(ui, *lit);
        }
    }
}
