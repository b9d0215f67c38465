/*
 * Runs the area choice screen as a phase machine: each area_select_update call hands the frame to
 * the code for screen.step, which draws, reads input and may set the step for the next frame.
 * set_up copies lineup, affordability and gate draws from the world; the slot list and job menu
 * then choose an area and an action. area_entry_update commits an entry by paying the fee and
 * writing roster slot 0. Ways out go through leave_by_fade and leaving_update, which reports
 * exit_index once the fade is over.
 */
#include <algorithm>
#include <cstdio>
#include <span>
#include <variant>

#include "frontend/area_select/area_select_draw.h"
#include "frontend/area_select/area_select_rules.h"
#include "frontend/area_select/area_select_screen.h"
#include "frontend/area_select/job_map.h"
#include "frontend/front_end.h"
#include "frontend/garage/garage_build_loadout.h"
#include "frontend/menu_input.h"
#include "frontend/message_texts.h"
#include "frontend/text_strings.h"
#include "music/music_choice.h"
#include "music/ui_music_port.h"
#include "tables/story_operations.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/fixed/rand_draws.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

// When previous_state has this value, set_up reopens the job menu on the area the player left.
constexpr std::int32_t kHangarState = 14;
// The kExit values end up in front_end.exit_index, while the kTo values below stay in leaving_to
// and decide what is drawn during the fade.
constexpr std::int32_t kExitHangar = 0;
constexpr std::int32_t kExitClub = 1;
constexpr std::int32_t kExitBattle = 2;
constexpr std::int32_t kToHangar = 0;
constexpr std::int32_t kToClub = 1;
constexpr std::int32_t kToBattle = 2;
// Rentals use roster loadouts 84 to 87: this base plus a draw from 0 to 3.
constexpr std::int32_t kFirstRental = 84;
constexpr std::int32_t kRentalLoadouts = 4;
constexpr std::int32_t kHangarItem = 2;
constexpr std::int32_t kBackItem = 5;
constexpr std::uint32_t kMapLine = 0x1DAB24;
constexpr std::int32_t kAreaTextureSets[] = {1680, 1639, 1640, 1667};

std::int32_t phase_number(AreaPhase phase)
{
    return std::int32_t(phase);
}

void set_phase(AreaSelectScreen& screen, AreaPhase phase)
{
    screen.step = phase_number(phase);
}

// Tick length shared by the fade in and the fade out, so that the countdowns set from it match the
// fades.
std::int32_t half_cadence(const Ui& ui)
{
    return ui.cadence / 2;
}

void keep_music(FrontEnd& front_end, Ui& ui)
{
    UiMusicPort port(ui);
    select_song(front_end.jukebox, port, front_end.update_count, 1.0f);
}

// Gives -1 for a slot outside the lineup, so callers can use the result without checking the slot
// first.
std::int32_t slot_tournament(const AreaSelectScreen& screen)
{
    return screen.slot >= 0 && screen.slot < kAreaSlots ? screen.lineup[std::size_t(screen.slot)] : -1;
}

std::int32_t slot_rule(const FrontEnd& front_end, const AreaSelectScreen& screen)
{
    return tournament_id_at(front_end.schedule, slot_tournament(screen));
}

void help_line(Ui& ui, AreaSelectScreen& screen, std::int32_t box, const std::string& text)
{
    ui_help_line(ui, screen.text_boxes[std::size_t(box)], text);
}

// Opens refusal box number box and stores the phase to return to. refusal_update goes back there
// once the player has confirmed the text.
void refuse(Ui& ui, AreaSelectScreen& screen, std::int32_t box, AreaPhase back)
{
    ui_play_sound(ui, 0, 8);
    screen.refusal_box = box;
    screen.refusal_return = phase_number(back);
    set_phase(screen, AreaPhase::kRefusal);
}

// Starts the fade and a countdown of the same length; leaving_update waits for both. Nothing is
// reported to the front end yet, so the exit value is kept in the screen until then.
void leave_by_fade(Ui& ui, AreaSelectScreen& screen, std::int32_t exit, std::int32_t to)
{
    screen.exit = exit;
    screen.leaving_to = to;
    screen.countdown = half_cadence(ui);
    ui_begin_fade(ui, 0, float(screen.countdown));
    set_phase(screen, AreaPhase::kLeaving);
}

// The help texts share one array: slots start at box 0, job items at kJobHelpBox, and the map
// line, entrant and rules texts have boxes of their own. area_select_draw picks from the same
// numbering, so both must change together.
void area_select_texts_build(Ui& ui, AreaSelectScreen& screen)
{
    for (std::int32_t n = 0; n < kAreaSlots; ++n)
        help_line(ui, screen, n, area_slot_help_text(ui, n));
    for (std::int32_t n = 0; n < kJobItems; ++n)
        help_line(ui, screen, kJobHelpBox + n, job_item_help_text(ui, n));
    help_line(ui, screen, kMapLineBox, read_text_strings(ui, kMapLine));
    help_line(ui, screen, kEntrantHelpBox, text_string_by_key(ui, "str.17ace8"));
    ui_text_box(ui, screen.text_boxes[kRulesHelpBox], 0, 74, text_string_by_key(ui, "str.17ac38"), 0, 0, 640,
                480);
}

// The loadout row supplies an id and tune for each part; the third value has no source there and
// starts at 0.
void entry_build_from(BattleSlotEntry& e, const BattleLoadoutRow& l)
{
    e.f_00 = l.f_00;
    e.body = {l.body.id, l.body.tune, 0};
    e.leg = {l.leg.id, l.leg.tune, 0};
    for (int k = 0; k < 4; ++k)
        e.weapons[k] = {l.weapons[k].id, l.weapons[k].tune, 0};
    e.chip = {l.chip.id, l.chip.tune, 0};
    e.color = l.color;
    e.sticker = l.sticker;
    for (int k = 0; k < 10; ++k)
        e.options[k] = l.options[k];
}

// Writes none of the fields that entry_build_from writes, so the two can run in either order on a
// freshly cleared entry.
void entry_pilot_from(BattleSlotEntry& e, const BattlePilotRow& p)
{
    e.pilot_identity = p.identity;
    e.pilot_gantrek_identity = p.gantrek_identity;
    e.pilot_team = p.team;
    e.pilot_f_06 = p.f_06;
    e.destruction_base = p.destruction_base;
    e.destruction_at_mid = p.destruction_at_mid;
    e.destruction_at_max = p.destruction_at_max;
    e.destruction_mid = p.destruction_mid;
    e.destruction_negative = p.destruction_negative;
    e.reaction = p.reaction;
    e.f_1a = p.f_1a;
}

void set_up(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen)
{
    for (const std::int32_t set : kAreaTextureSets)
        ui_use_texture_set(ui, set, -1);
    ui_timeline_start(ui, screen.list, "level_meter_a");
    World& world = *front_end.world;
    // The gate is drawn once per visit, so the fixed opponent keeps its place while the player
    // browses. The clamp needs at least one gate, which area_gate_count gives only for areas 0 to
    // 2.
    for (std::int32_t area = 0; area < kClubSlot; ++area) {
        const std::int32_t gates = area_gate_count(area);
        const std::int32_t drawn = rand_table_scaled(world_rand_table(world), world.random, gates);
        screen.blocked_gate[std::size_t(area)] = std::clamp(drawn, 0, gates - 1);
    }
    for (std::size_t n = 0; n < std::size_t(kAreaSlots); ++n) {
        const std::int32_t t = world.story.lineup[n];
        screen.lineup[n] = t;
        const std::int32_t rule = tournament_id_at(front_end.schedule, t);
        // The range tests must stay ahead of the fee lookup, which indexes rules directly. Money
        // equal to the fee is enough.
        screen.affordable[n] = t >= 0 && rule >= 0 && std::size_t(rule) < front_end.schedule.rules.size() &&
                               world.story.money >= front_end.schedule.rules[std::size_t(rule)].entry_fee;
    }
    area_select_texts_build(ui, screen);
    ui_timer_init(screen.panel_timer, 923, 5, 10);
    for (std::int32_t b = 0; b < kRefusalBoxes; ++b)
        ui_text_block(screen.refusal_boxes[std::size_t(b)], ui, "job", "job_refusal_boxes", b);
    // Never below 28, so the slide-in always passes through 24, where the song caption starts.
    // With a cadence of 60 the half is 30 and the countdown starts at 34; the phase ends when it
    // drops to -25, on the 59th update.
    screen.countdown = half_cadence(ui) < 24 ? 28 : half_cadence(ui) + 4;
    screen.own_machine_ok = own_machine_meets_rules(front_end, screen);
    screen.list_stamp = std::uint32_t(ui.tick);
    // Restores the job menu of the remembered area. The screen was reset on entry, so the entry
    // slot and the map have to be set up again. slide_mode 0 with job_menu_shown 1 draws the panel
    // fully in, and the same flag makes the slide-in phase end in the job menu instead of the slot
    // list.
    if (screen.previous_state == kHangarState) {
        screen.slot = std::clamp(front_end.job_return_area, 0, kAreaSlots - 1);
        screen.previous_slot = screen.slot;
        select_entry_slot(world.story, front_end.schedule, screen.slot);
        job_map_setup(front_end, ui, screen);
        screen.job_cursor = kHangarItem;
        screen.slide_mode = 0;
        screen.job_menu_shown = 1;
    }
    // Has to follow the branch above, which may have changed slot.
    screen.shown_slot = screen.slot;
    reset_song_order(front_end.jukebox);
    ui_fade_second_half(ui, float(half_cadence(ui)));
    set_phase(screen, AreaPhase::kSlideIn);
}

void slot_list_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen)
{
    // Drawing comes before input because it writes slot_rects, which the cursor and accept tests
    // below read.
    area_select_draw(front_end, ui, screen);
    const std::int32_t old = screen.slot;
    // ui_cycle_choice gets a turn only when ui_menu_move returned 0, so a single frame does not
    // apply both.
    if (ui_menu_move(ui, &screen.slot, 0, kAreaSlots, 23, 0, 4, screen.slot_rects) == 0)
        ui_cycle_choice(ui, screen.slot, 0, kAreaSlots, true, 0, 4);
    if (screen.slot != old) {
        // The outgoing slot is saved before shown_slot is overwritten: the drawing fades from
        // previous_slot to shown_slot, timed from tab_stamp.
        screen.previous_slot = screen.shown_slot;
        screen.shown_slot = screen.slot;
        screen.tab_stamp = std::uint32_t(ui.tick);
        help_line(ui, screen, screen.slot, area_slot_help_text(ui, screen.slot));
    }
    const std::int32_t n = screen.slot;
    if (ui_accept_pressed(ui, &screen.slot_rects[std::size_t(n)])) {
        // The status decides between leaving for the club, a refusal with its own text, and
        // opening the job panel. An unlisted status only plays the refusal sound and stays in the
        // list.
        switch (area_slot_status(front_end, screen, n)) {
        case kEntryFourthSlot:
            ui_play_sound(ui, 0, 5);
            screen.song.shown = false;
            leave_by_fade(ui, screen, kExitClub, kToClub);
            break;
        case kEntryNoMoney:
            refuse(ui, screen, 0, AreaPhase::kSlotList);
            break;
        case kEntryRankerLocked:
            refuse(ui, screen, 5, AreaPhase::kSlotList);
            break;
        case kEntryFirstRankerLocked:
            refuse(ui, screen, 6, AreaPhase::kSlotList);
            break;
        case kEntryOpen:
            ui_play_sound(ui, 0, 5);
            // Mode 1 with a fresh slide_stamp moves the panel in over 8 ticks, and the countdown
            // of 8 keeps the phase going for as long.
            screen.slide_mode = 1;
            select_entry_slot(front_end.world->story, front_end.schedule, n);
            job_map_setup(front_end, ui, screen);
            screen.slide_stamp = std::uint32_t(ui.tick);
            screen.countdown = 8;
            set_phase(screen, AreaPhase::kPanelIn);
            break;
        default:
            ui_play_sound(ui, 0, 8);
            break;
        }
        return;
    }
    // Back does not leave the screen; it moves the cursor to the club slot and is ignored when the
    // cursor is already there.
    if (ui_back_pressed(ui) && screen.slot != kClubSlot) {
        screen.slot = kClubSlot;
        ui_play_sound(ui, 0, 4);
        help_line(ui, screen, kClubSlot, area_slot_help_text(ui, kClubSlot));
    }
}

// Serves the panel sliding in as well as out. With the countdown at 8, eight calls only draw and
// the ninth, at -1, changes phase.
void timed_phase(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen, AreaPhase next)
{
    area_select_draw(front_end, ui, screen);
    if (--screen.countdown >= 0)
        return;
    // The job menu needs its stamp, cursor and help text prepared. For the way back, clearing both
    // fields makes the drawing treat the panel as fully out.
    if (next == AreaPhase::kJobMenu) {
        job_menu_open(front_end, ui, screen);
    } else {
        screen.slide_mode = 0;
        screen.job_menu_shown = 0;
    }
    set_phase(screen, next);
}

void refusal_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen)
{
    // When the refusal came from the job menu, the map behind the box keeps moving. The slot list
    // has no map to draw.
    if (screen.refusal_return == phase_number(AreaPhase::kJobMenu)) {
        job_map_walkers_update(front_end, ui, screen);
        job_map_fighters_draw(front_end, ui, screen, -1);
    }
    area_select_draw(front_end, ui, screen);
    // A box number out of range returns to the stored phase at once, before it can index
    // refusal_boxes.
    if (screen.refusal_box < 0 || screen.refusal_box >= kRefusalBoxes) {
        screen.step = screen.refusal_return;
        return;
    }
    TextBlock& box = screen.refusal_boxes[std::size_t(screen.refusal_box)];
    ui_draw_text_block_confirm(ui, box);
    // Accept counts only after the box reports done, so the press that opened the refusal can't
    // dismiss text still being shown.
    if (box.done && ui_accept_pressed(ui, nullptr)) {
        ui_play_sound(ui, 0, 5);
        ui_play_sound(ui, 0, 12);
        ui_hide_text_block(box);
        screen.refusal_box = -1;
        screen.step = screen.refusal_return;
    }
}

void leaving_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen)
{
    // The club is reached from the slot list, so no fighters are drawn on that way out. The gates
    // are drawn only on the way to battle, which starts from the gate choice.
    area_select_draw(front_end, ui, screen);
    if (screen.leaving_to != kToClub)
        job_map_fighters_draw(front_end, ui, screen, -1);
    if (screen.job_menu_shown == 1 && screen.leaving_to == kToBattle)
        job_gates_draw(ui, screen);
    // Both the countdown and the fade must have ended. If the fade is later, the countdown just
    // runs on below zero. After kDone the update only draws, so exit_index is written once.
    if (--screen.countdown < 0 && ui.fade_phase == 2) {
        screen.song.shown = false;
        set_phase(screen, AreaPhase::kDone);
        front_end.exit_index = screen.exit;
    }
}

} // namespace

// Called after the panel slides in and after a slide-in that restores the job menu. job_cursor is
// kept, so the menu reopens on the item used last.
void job_menu_open(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen)
{
    // Checked again because set_up made its result before a slot was chosen or restored.
    screen.own_machine_ok = own_machine_meets_rules(front_end, screen);
    screen.entrant_cursor = 1;
    screen.slide_mode = 0;
    screen.job_menu_stamp = std::uint32_t(ui.tick);
    screen.job_menu_shown = 1;
    const std::int32_t item = std::clamp(screen.job_cursor, 0, kJobItems - 1);
    help_line(ui, screen, kJobHelpBox + item, job_item_help_text(ui, item));
}

void job_menu_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen)
{
    // Here input comes before drawing, so job_rects still hold the positions drawn on the previous
    // frame.
    if (ui_menu_move(ui, &screen.job_cursor, 0, kJobItems, 22, 0, 3, screen.job_rects) != 0)
        help_line(ui, screen, kJobHelpBox + screen.job_cursor, job_item_help_text(ui, screen.job_cursor));
    job_map_walkers_update(front_end, ui, screen);
    job_map_fighters_draw(front_end, ui, screen, -1);
    area_select_draw(front_end, ui, screen);
    keep_music(front_end, ui);
    const std::int32_t item = std::clamp(screen.job_cursor, 0, kJobItems - 1);
    if (!ui_accept_pressed(ui, &screen.job_rects[std::size_t(item)])) {
        // Back moves the cursor to the back item, and accepting that item is what closes the
        // panel.
        if (ui_back_pressed(ui) && screen.job_cursor != kBackItem) {
            screen.job_cursor = kBackItem;
            ui_play_sound(ui, 0, 4);
        }
        return;
    }
    const std::int32_t t = slot_tournament(screen);
    const std::int32_t rule = slot_rule(front_end, screen);
    const BattleRuleRow& row = schedule_rule(front_end.schedule, rule);
    const std::int32_t garage = front_end.world->garages.selected;
    switch (item) {
    case 0:
        // The order decides which text the player sees: a rental-only rule first, then a garage
        // outside 0 to 9, then a machine that breaks the rules. Only a garage that passes all
        // three can later reach garage_build_loadout.
        if (rule == kRentalOnlyRule) {
            refuse(ui, screen, 3, AreaPhase::kJobMenu);
        } else if (garage < 0 || garage > 9) {
            refuse(ui, screen, 1, AreaPhase::kJobMenu);
        } else if (screen.own_machine_ok) {
            ui_play_sound(ui, 0, 5);
            screen.rental = false;
            // Starts at gate 0 even when the fixed opponent holds it; area_entry_update moves the
            // choice on in its next frame.
            screen.gate = 0;
            set_phase(screen, AreaPhase::kGateChoice);
        } else {
            refuse(ui, screen, t >= 0 && row.extra == 0 ? 3 : 2, AreaPhase::kJobMenu);
        }
        break;
    case 1:
        if (rule_admits_rental(t, rule)) {
            ui_play_sound(ui, 0, 5);
            screen.rental = true;
            screen.gate = 0;
            set_phase(screen, AreaPhase::kGateChoice);
        } else {
            refuse(ui, screen, 4, AreaPhase::kJobMenu);
        }
        break;
    case kHangarItem:
        ui_play_sound(ui, 0, 5);
        // Remembered outside the screen, which is reset on entry, so that set_up can find the area
        // again after the hangar.
        front_end.job_return_area = screen.slot;
        leave_by_fade(ui, screen, kExitHangar, kToHangar);
        break;
    case 3:
        // The entrant panel opens when the tournament matches the area's group or at least one
        // entrant is present; otherwise there is nothing to list.
        if (tournament_group_match(front_end.schedule, screen.slot, t) == 0 &&
            area_entrants_present(front_end, screen) < 1) {
            ui_play_sound(ui, 0, 8);
            break;
        }
        ui_play_sound(ui, 0, 5);
        screen.entrant_cursor = 1;
        ui_timer_start(ui, screen.panel_timer, false, 0, 0, 1.0f, 1.0f);
        screen.panel = 1;
        set_phase(screen, AreaPhase::kEntrantPanel);
        break;
    case 4:
        ui_play_sound(ui, 0, 5);
        ui_timer_start(ui, screen.panel_timer, false, 0, 0, 1.0f, 1.0f);
        screen.panel = 2;
        set_phase(screen, AreaPhase::kRulesPanel);
        break;
    // Takes kBackItem. Mode 2 runs the panel factor from 1 down to 0 over 8 ticks, after which
    // timed_phase returns to the slot list.
    default:
        ui_play_sound(ui, 0, 44);
        screen.slide_mode = 2;
        screen.countdown = 8;
        screen.slide_stamp = std::uint32_t(ui.tick);
        set_phase(screen, AreaPhase::kPanelOut);
        break;
    }
}

// Lets the player pick a gate, then writes everything the battle needs in the frame of the accept
// press. Up to that press, back returns to the job menu with nothing paid or changed in the world.
void area_entry_update(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen)
{
    const std::int32_t slot = screen.slot;
    const std::int32_t gates = area_gate_count(slot);
    const std::int32_t t = slot_tournament(screen);
    const std::int32_t g = tournament_group_match(front_end.schedule, slot, t);
    // Areas without gates skip the choice, which also keeps the modulo below from dividing by
    // zero. With three gates and gate 2 blocked, moving from 1 to 2 lands on (2 + 1) % 3 = 0.
    if (gates > 0) {
        const std::span<const SpriteRect> rects(screen.gate_rects.data(), std::size_t(gates));
        if (ui_menu_move(ui, &screen.gate, 0, gates, 23, 0, 4, rects) == 0)
            ui_cycle_choice(ui, screen.gate, 0, gates, true, 0, 4);
        // The fixed opponent waits at its gate: the player can't take it.
        if (g != 0 && gates > 1 && screen.gate == screen.blocked_gate[std::size_t(slot)])
            screen.gate = (screen.gate + 1) % gates;
    }
    // Drawn after the blocked gate has been skipped, so the highlight shows the final choice.
    // job_gates_draw also refreshes the gate_rects that the accept test reads.
    job_map_walkers_update(front_end, ui, screen);
    job_map_fighters_draw(front_end, ui, screen, -1);
    area_select_draw(front_end, ui, screen);
    job_gates_draw(ui, screen);
    const std::int32_t gate = std::clamp(screen.gate, 0, kMaxGates - 1);
    if (!ui_accept_pressed(ui, &screen.gate_rects[std::size_t(gate)])) {
        if (ui_back_pressed(ui)) {
            ui_play_sound(ui, 0, 8);
            // Sets the phase without job_menu_open, so the menu's cursor and overlay timing carry
            // on where they were.
            set_phase(screen, AreaPhase::kJobMenu);
        }
        return;
    }
    ui_play_sound(ui, 0, 5);
    World& world = *front_end.world;
    // A nonzero group match means a fixed opponent: it starts at the gate that was closed to the
    // player.
    if (g != 0) {
        world.battle_state.special_start_point = screen.blocked_gate[std::size_t(slot)];
        rumble_queue_fixed(world, front_end.schedule, slot);
    }
    // Charged once per entry, because this same call ends in kLeaving and the gate choice does not
    // run again.
    pay_entry_fee(world.story, front_end.schedule, slot);
    job_map_start_positions(front_end, screen);
    // Written after job_map_start_positions so that the player's gate stands whatever that call
    // stored.
    world.battle_state.start_points[0] = screen.gate;
    BattleSlotEntry& player = world.rumble[std::size_t(slot)].roster[0];
    // Cleared first because the copy helpers set only some of the fields; values from an earlier
    // entry would otherwise survive.
    player = BattleSlotEntry{};
    entry_pilot_from(player, roster_pilot(front_end.roster, 0));
    if (screen.rental) {
        // The modulo keeps k within 0 to 3 even if the scaled draw returns its upper bound: 4
        // becomes 0 and picks loadout 84.
        const std::int32_t k =
            rand_table_scaled(world_rand_table(world), world.random, kRentalLoadouts) % kRentalLoadouts;
        front_end.rental_loadout = kFirstRental + k;
        entry_build_from(player, roster_loadout(front_end.roster, front_end.rental_loadout));
    } else {
        entry_build_from(player, garage_build_loadout(world.garages, world.garages.selected));
    }
    player.queue = -1;
    player.ticket = RumbleTicket{-1, -1, -1, -1, -1};
    world.battle_state.result = FightResult{};
    // Must follow the reset of result, which would wipe it. Only rental entries carry the
    // half-prize mark.
    world.battle_state.result.half_prize = screen.rental ? 1 : 0;
    std::printf("area select: tournament %d area %d gate %d %s\n", t, slot, screen.gate,
                screen.rental ? "rental" : "entry");
    std::fflush(stdout);
    leave_by_fade(ui, screen, kExitBattle, kToBattle);
}

// Does nothing unless the front end already holds an AreaSelectScreen. The reset comes first,
// since it would erase the text boxes and previous_state set after it; set_up later reads that
// state.
void area_select_enter(FrontEnd& front_end, Ui& ui)
{
    AreaSelectScreen* screen = std::get_if<AreaSelectScreen>(&front_end.screen);
    if (screen == nullptr)
        return;
    *screen = AreaSelectScreen{};
    for (TickerBox& box : screen->text_boxes)
        ui_text_box(ui, box, 0, 0, {}, 0, 0, 640, 480);
    screen->previous_state = front_end.previous_state;
}

void area_select_update(FrontEnd& front_end, Ui& ui)
{
    AreaSelectScreen* found = std::get_if<AreaSelectScreen>(&front_end.screen);
    if (found == nullptr || front_end.world == nullptr)
        return;
    AreaSelectScreen& screen = *found;
    ui_timeline_draw(ui, screen.list);
    ui_update_song(ui, screen.song);
    // The step is read once, so a phase chosen during this frame first runs on the next call.
    switch (AreaPhase(screen.step)) {
    case AreaPhase::kSetUp:
        set_up(front_end, ui, screen);
        break;
    case AreaPhase::kSlideIn:
        area_select_draw(front_end, ui, screen);
        keep_music(front_end, ui);
        // True for one frame only, which starts the song caption once. Renewing list_stamp makes
        // the tabs and help bar slide in from this moment.
        if (screen.countdown == 24) {
            ui_show_menu_song(ui, screen.song);
            screen.list_stamp = std::uint32_t(ui.tick);
        }
        // The countdown runs on to -25 so that the tabs have 24 ticks to arrive before input is
        // read.
        if (--screen.countdown < -24) {
            screen.banner_stamp = std::uint32_t(ui.tick);
            if (screen.job_menu_shown == 1) {
                job_menu_open(front_end, ui, screen);
                set_phase(screen, AreaPhase::kJobMenu);
            } else {
                set_phase(screen, AreaPhase::kSlotList);
            }
        }
        break;
    case AreaPhase::kSlotList:
        slot_list_update(front_end, ui, screen);
        break;
    case AreaPhase::kPanelIn:
        timed_phase(front_end, ui, screen, AreaPhase::kJobMenu);
        break;
    case AreaPhase::kJobMenu:
        job_menu_update(front_end, ui, screen);
        break;
    case AreaPhase::kPanelOut:
        timed_phase(front_end, ui, screen, AreaPhase::kSlotList);
        break;
    case AreaPhase::kGateChoice:
        area_entry_update(front_end, ui, screen);
        break;
    case AreaPhase::kRefusal:
        refusal_update(front_end, ui, screen);
        break;
    case AreaPhase::kLeaving:
        leaving_update(front_end, ui, screen);
        break;
    case AreaPhase::kEntrantPanel:
        job_entrant_panel_update(front_end, ui, screen);
        break;
    case AreaPhase::kRulesPanel:
        job_rules_panel_update(front_end, ui, screen);
        break;
    // Also covers kDone: the screen stays drawn until the front end acts on exit_index.
    default:
        area_select_draw(front_end, ui, screen);
        break;
    }
}

void area_select_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}
