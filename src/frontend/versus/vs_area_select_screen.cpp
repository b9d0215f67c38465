/*
 * Takes the players from joining a seat through choosing a machine to the area pick, as a state
 * machine that runs one step per update. vs_step names the step, vs_sub_step the phase inside it,
 * and vs_timer counts updates for both. A seat acts once it has joined and its latch is gone.
 * After the step's own work the update moves the panel elements on, then frees latches. The ways
 * out to the fight and the title wait for a black fade before setting exit_index, which
 * vs_area_select_exit turns into the next state.
 */
#include "frontend/versus/vs_area_select_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "frontend/front_end.h"
#include "frontend/state_id.h"
#include "frontend/versus/vs_area_pick.h"
#include "frontend/versus/vs_entry_draw.h"
#include "pc/pads/pad_state.h"
#include "pc/seats/seat_table.h"
#include "save/vs_save_store.h"
#include "ui/layouts/ui_layout.h"
#include "ui/pointer/pointer_state.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kVsState = state_number(StateId::kVsAreaSelect);
constexpr std::int32_t kVsBattleState = state_number(StateId::kBattle);
constexpr std::int32_t kVsTitleReturnState = state_number(StateId::kTitleReturn);
constexpr std::int32_t kVsFightExit = 1;
constexpr std::int32_t kVsTitleExit = 0;
constexpr std::int32_t kVsFadeCovered = 2;
constexpr std::int32_t kVsMusic = 12;
// The song caption where the other menu screens show it.
constexpr std::int32_t kVsTextureSets[] = {1676, 1639, 1680};
constexpr const char* kVsLayout = "vs_mode";
constexpr std::int32_t kVsCueMove = 4;
constexpr std::int32_t kVsCueAccept = 5;
constexpr std::int32_t kVsCueRefuse = 8;
constexpr int kVsQuestionFlags = 23;
constexpr int kVsListFlags = 19;
constexpr std::int32_t kVsListShown = 3;
constexpr std::int32_t kVsIntroLength = 90;
constexpr std::int32_t kVsFrameOpenAt = 75;
constexpr std::int32_t kVsFrameOpenStep = 4;
constexpr std::int32_t kVsQuestionGrow = 10;
constexpr float kVsLeaveFade = 34.0f;
constexpr std::int32_t kVsPanelsClosed = 61;
constexpr std::int32_t kVsInnerClosed = 45;
constexpr std::int32_t kVsJoinSettle = 29;
constexpr float kVsSlideOut = 3.0f;
constexpr float kVsSlideIn = 4.0f;
constexpr float kVsNoticeFull = 10.0f;
constexpr float kVsFrameLength = 30.0f;
constexpr float kVsElementLength = 10.0f;

// Sub-steps of the joining and the machine choice.
constexpr std::int32_t kVsJoinSettleSub = 0;
constexpr std::int32_t kVsChoosingSub = 1;
constexpr std::int32_t kVsQuestionSub = 2;
constexpr std::int32_t kVsQuestionNoSub = 3;
// From here on the joining and the machine choice use the same numbers for phases of their own, so
// vs_step has to tell which set is meant.
constexpr std::int32_t kVsJoinLeaveSub = 4;
constexpr std::int32_t kVsJoinYesSub = 5;
constexpr std::int32_t kVsJoinDoneSub = 6;
constexpr std::int32_t kVsChoiceQuitSub = 4;
constexpr std::int32_t kVsChoiceYesSub = 5;
constexpr std::int32_t kVsChoiceQuitBoxSub = 6;

float vs_half_cadence(const Ui& ui)
{
    return float(ui.cadence / 2);
}

bool vs_fade_black(const Ui& ui)
{
    return ui.fade_phase == kVsFadeCovered;
}

// The pads are indexed one past the seat: seat 0 reads pads[1].
const SeatPad& vs_seat_pad(const Ui& ui, std::int32_t seat)
{
    return ui.pads[std::size_t(seat) + 1];
}

bool vs_is_keyboard_seat(const FrontEnd& front_end, std::int32_t seat)
{
    return front_end.seats != nullptr && keyboard_seat(*front_end.seats) == seat;
}

bool vs_seat_in_use(const FrontEnd& front_end, std::int32_t seat)
{
    return front_end.seats != nullptr && front_end.seats->seats[seat].in_use != 0;
}

// Latched seats are let go once their pad rests and the join is more than an update old.
void vs_latches_release(FrontEnd& front_end, const Ui& ui)
{
    VsEntry& vs = front_end.vs;
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        VsSeatPanel& panel = vs.panels[std::size_t(seat)];
        // A seat that joined at update 100 is looked at from update 102 on.
        if (panel.latched == 0 || front_end.update_count <= panel.joined_at + 1)
            continue;
        const SeatPad& pad = vs_seat_pad(ui, seat);
        // Waiting for rest keeps the press that joined from being read again as that seat's
        // accept.
        if (pad.held == 0 && pad.left_dir == 0 && pad.left_x == 0 && pad.left_y == 0)
            panel.latched = 0;
    }
}

void vs_panels_clear(VsEntry& vs)
{
    for (VsSeatPanel& panel : vs.panels)
        panel = VsSeatPanel{};
}

// Frees the seat in the table and in the screen's own list together, since vs_seat_acts reads the
// second and the devices go by the first.
void vs_seat_leave(FrontEnd& front_end, std::int32_t seat)
{
    if (front_end.seats != nullptr)
        seat_release(*front_end.seats, seat);
    front_end.vs.joined[std::size_t(seat)] = 0;
    front_end.vs.panels[std::size_t(seat)].latched = 0;
}

void vs_step_entry(FrontEnd& front_end, Ui& ui)
{
    VsEntry& vs = front_end.vs;
    for (const std::int32_t set : kVsTextureSets)
        ui_use_texture_set(ui, set, -1);
    ScreenHead& head = screen_head(front_end.screen);
    ui_timeline_start(ui, head.list, "level_meter_a");
    ui_play_music(ui, kVsMusic, true);
    ui_show_menu_song(ui, head.song);
    const std::vector<std::string> lines = ui_table_strings(ui, kVsLayout, "vs_help_lines", 0, 3);
    // Missing lines become empty text, so no box keeps an older line.
    for (std::size_t k = 0; k < vs.help_boxes.size(); ++k)
        ui_help_line(ui, vs.help_boxes[k], k < lines.size() ? lines[k] : std::string());
    ui_fade_second_half(ui, vs_half_cadence(ui));
    vs_panels_clear(vs);
    // resume tells where to go on after coming back; the joined seats are kept then, since it is
    // the fresh join that clears them. It goes back to -1 below, so the next entry starts with a
    // fresh join unless it is set again.
    const std::int32_t next = vs.resume == kVsResumeMachines ? kVsStepLoadMachines
                              : vs.resume == kVsResumeArea   ? kVsStepAreaSetUp
                                                             : kVsStepFreshJoin;
    vs.vs_step = next;
    vs.vs_sub_step = 0;
    vs.vs_timer = 0;
    vs.resume = -1;
}

// Also reached by quitting the machine choice, so whatever the last round left is cleared:
// tallies, joined seats, the seat table and the panels.
void vs_step_fresh_join(FrontEnd& front_end)
{
    VsEntry& vs = front_end.vs;
    if (front_end.world != nullptr)
        std::fill(std::begin(front_end.world->vs.tallies), std::end(front_end.world->vs.tallies), 0);
    vs.joined = {};
    if (front_end.seats != nullptr)
        seat_table_clear(*front_end.seats);
    vs_panels_clear(vs);
    vs_set_step(vs, kVsStepJoinIntro);
}

// The intros of the joining and the machine choice: the title grows, holds and shrinks
// while the frames open one after another.
void vs_step_intro(FrontEnd& front_end, Ui& ui, bool machine_choice)
{
    VsEntry& vs = front_end.vs;
    const std::int32_t t = vs.vs_timer;
    vs_backdrop_draw(front_end, ui, machine_choice ? 1 : 0);
    vs_title_draw(ui, machine_choice ? 3 : 1, vs_intro_scale(t));
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        // Seats 0, 1 and 2 open at 75, 79 and 83. After the joining the frames are still shown,
        // and vs_element_set then leaves them as they are.
        if (t == kVsFrameOpenAt + kVsFrameOpenStep * seat)
            vs_element_set(vs, seat, 0, kVsOpening);
        const VsSeatPanel& panel = vs.panels[std::size_t(seat)];
        if (panel.element_state[0] == kVsShown && panel.element_state[1] == kVsHidden &&
            panel.element_state[3] == kVsHidden)
            vs_seat_status_show(front_end, seat, machine_choice);
    }
    vs_panels_draw(front_end, ui, machine_choice);
    vs.vs_timer = t + 1;
    if (t + 1 > kVsIntroLength - 1) {
        // Set by hand because vs_set_step would start the joining at kVsChoosingSub and skip the
        // settling phase.
        vs.vs_step = machine_choice ? kVsStepMachineChoice : kVsStepJoining;
        vs.vs_sub_step = machine_choice ? kVsChoosingSub : kVsJoinSettleSub;
        vs.vs_timer = 0;
    }
}

// The press events of this update, the keyboard and mouse's click among them while it
// holds no seat.
void vs_join_events(FrontEnd& front_end, Ui& ui, bool& leave_request)
{
    VsEntry& vs = front_end.vs;
    SeatTable& seats = *front_end.seats;
    std::vector<SeatDeviceEvent> none;
    // Without an event list a local one stands in, so a click can still join.
    std::vector<SeatDeviceEvent>& events = front_end.seat_events != nullptr ? *front_end.seat_events : none;
    // A seated keyboard's clicks are read by the accept and back tests instead. When both buttons
    // were clicked, the left one wins and the event is a confirm.
    if (keyboard_seat(seats) < 0 && (ui.pointer.clicked || ui.pointer.right_clicked)) {
        SeatDeviceEvent click;
        click.device = kKeyboardDevice;
        click.confirm = ui.pointer.clicked ? 1 : 0;
        click.back = ui.pointer.clicked ? 0 : 1;
        events.push_back(click);
    }
    for (const SeatDeviceEvent& event : events) {
        // Devices that have a seat act through its pad, not through these events.
        if (seat_of_device(seats, event.device) >= 0)
            continue;
        if (event.confirm != 0) {
            // A negative seat means the device found no place, and the refuse cue is all that
            // happens.
            const int seat = seat_join(seats, event.device);
            const std::string name = seat_device_name(seats, event.device);
            std::printf("vs: %s joins as seat %d (update %d)\n", name.c_str(), seat + 1,
                        front_end.update_count);
            std::fflush(stdout);
            if (seat >= 0) {
                VsSeatPanel& panel = vs.panels[std::size_t(seat)];
                vs.joined[std::size_t(seat)] = 1;
                panel.latched = 1;
                panel.joined_at = front_end.update_count;
                ui_play_sound(ui, 0, kVsCueAccept);
            } else {
                ui_play_sound(ui, 0, kVsCueRefuse);
            }
        } else if (event.back != 0) {
            // Back from a device without a seat asks to leave the screen, while a seated one gives
            // up its seat in the caller.
            leave_request = true;
        }
    }
}

void vs_joining_proper(FrontEnd& front_end, Ui& ui)
{
    VsEntry& vs = front_end.vs;
    if (front_end.seats == nullptr)
        return;
    SeatTable& seats = *front_end.seats;
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        // A seat whose device is gone is freed first, so that the events below can fill it in this
        // same update.
        if (vs_seat_in_use(front_end, seat) && !seat_has_device(seats, seat))
            vs_seat_leave(front_end, seat);
    }
    // The seats that may act were decided before anyone joined this update.
    std::array<bool, kVsSeats> acts{};
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat)
        acts[std::size_t(seat)] = vs_seat_acts(front_end, seat);
    bool leave_request = false;
    vs_join_events(front_end, ui, leave_request);
    bool start_request = false;
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        if (!acts[std::size_t(seat)] || vs.joined[std::size_t(seat)] == 0)
            continue;
        // No rectangle is passed, so a click anywhere counts as the start.
        if (vs_seat_accept(front_end, ui, seat, nullptr)) {
            start_request = true;
        } else if (vs_seat_back(front_end, ui, seat)) {
            vs_seat_leave(front_end, seat);
            ui_play_sound(ui, 0, kVsCueRefuse);
        }
    }
    // Counted after the leaves, so if one of two seats backs out while the other presses start,
    // the start is refused.
    const bool two = vs_joined_count(vs) >= 2;
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        const bool mark = two && vs.joined[std::size_t(seat)] != 0;
        // Asked for on each update; vs_element_set ignores a request that changes nothing, so the
        // clock doesn't restart.
        vs_element_set(vs, seat, 2, mark ? kVsOpening : kVsClosing);
        if (vs.panels[std::size_t(seat)].element_state[0] == kVsShown)
            vs_seat_status_show(front_end, seat, false);
    }
    // A start wins over a leave asked for in the same update, even when it is refused for want of
    // a second seat.
    if (start_request) {
        if (two) {
            ui_play_sound(ui, 0, kVsCueAccept);
            vs.vs_sub_step = kVsQuestionSub;
            vs.vs_timer = 0;
            vs.question_cursor = 0;
        } else {
            ui_play_sound(ui, 0, kVsCueRefuse);
        }
    } else if (leave_request) {
        ui_begin_fade(ui, 0, kVsLeaveFade);
        ui_play_sound(ui, 0, kVsCueRefuse);
        vs.vs_sub_step = kVsJoinLeaveSub;
        vs.vs_timer = 0;
    }
}

// Timer 4 gives 0.4 here and 0.6 in vs_shrink_scale; both stay at their end value after 10.
float vs_grow_scale(std::int32_t timer)
{
    return std::min(1.0f, float(timer) / float(kVsQuestionGrow));
}

float vs_shrink_scale(std::int32_t timer)
{
    return std::max(0.0f, 1.0f - float(timer) / float(kVsQuestionGrow));
}

void vs_question_step(FrontEnd& front_end, Ui& ui, std::int32_t yes_sub)
{
    VsEntry& vs = front_end.vs;
    vs_question_draw(front_end, ui, vs_grow_scale(vs.vs_timer));
    // Presses are not read until the box has its full size at timer 10.
    if (vs.vs_timer < kVsQuestionGrow)
        return;
    const std::int32_t answer = vs_question_input(front_end, ui);
    if (answer < 0)
        return;
    vs.vs_sub_step = answer == 0 ? yes_sub : kVsQuestionNoSub;
    vs.vs_timer = 0;
}

void vs_step_joining(FrontEnd& front_end, Ui& ui)
{
    VsEntry& vs = front_end.vs;
    vs_backdrop_draw(front_end, ui, 0);
    // Counted before the phase runs, so a phase entered with 0 first sees 1; the closing calls
    // pass vs_timer - 1 to start from 0.
    vs.vs_timer += 1;
    switch (vs.vs_sub_step) {
    case kVsJoinSettleSub:
        if (vs.vs_timer > kVsJoinSettle)
            vs.vs_sub_step = kVsChoosingSub;
        break;
    case kVsChoosingSub:
        vs_joining_proper(front_end, ui);
        break;
    case kVsQuestionSub:
        vs_question_step(front_end, ui, kVsJoinYesSub);
        break;
    case kVsQuestionNoSub:
        vs_question_draw(front_end, ui, vs_shrink_scale(vs.vs_timer));
        if (vs.vs_timer >= kVsQuestionGrow) {
            // After a No the seats are emptied, and the players have to join again.
            if (front_end.seats != nullptr)
                seat_table_clear(*front_end.seats);
            vs.joined = {};
            for (VsSeatPanel& panel : vs.panels)
                panel.latched = 0;
            vs.vs_sub_step = kVsChoosingSub;
        }
        break;
    case kVsJoinLeaveSub:
        vs_panels_close_all(vs, vs.vs_timer - 1);
        // Both must hold: the panels' closing and the fade run on separate clocks, and leaving at
        // the first would cut the other short.
        if (vs.vs_timer > kVsPanelsClosed && vs_fade_black(ui)) {
            front_end.exit_index = kVsTitleExit;
            // No case handles this phase, so the screen just keeps drawing its panels and waits.
            vs.vs_sub_step = kVsJoinDoneSub;
        }
        break;
    case kVsJoinYesSub:
        vs_question_draw(front_end, ui, vs_shrink_scale(vs.vs_timer));
        vs_panels_close_inner(vs, vs.vs_timer - 1);
        if (vs.vs_timer > kVsInnerClosed)
            vs_set_step(vs, kVsStepLoadMachines);
        break;
    default:
        break;
    }
    vs_panels_draw(front_end, ui, false);
}

void vs_step_load_machines(FrontEnd& front_end, Ui& ui)
{
    vs_machines_load(front_end);
    // Coming from the area pick the screen is black and has to be faded in; coming straight from
    // the joining no fade was begun, so none is undone.
    if (vs_fade_black(ui))
        ui_fade_second_half(ui, vs_half_cadence(ui));
    vs_set_step(front_end.vs, kVsStepMachineIntro);
}

// The kept machine at a choice that did not read whole; false for stock choices and
// choices past the list.
bool vs_choice_damaged(const VsEntry& vs, std::int32_t choice)
{
    const std::int32_t k = choice - kVsStockChoices;
    return k >= 0 && k < std::int32_t(vs.saved_machines.size()) && !vs.saved_machines[std::size_t(k)].valid;
}

std::int32_t vs_choice_count(const VsEntry& vs)
{
    return kVsStockChoices + std::int32_t(vs.saved_machines.size());
}

// slide is 0 at rest, 1 and 2 for the way out and in toward lower choices, 3 and 4 toward higher
// ones. first keeps the old top until the way out is over.
void vs_slide_start(VsSeatPanel& panel)
{
    if (panel.first == panel.target_first)
        return;
    panel.slide_time = kVsSlideOut;
    panel.slide = panel.target_first > panel.first ? 3 : 1;
}

void vs_slide_step(VsEntry& vs, VsSeatPanel& panel)
{
    panel.slide_time -= 1.0f;
    if (panel.slide_time > 0.0f)
        return;
    if (panel.slide == 1 || panel.slide == 3) {
        const bool higher = panel.slide == 3;
        panel.first = panel.target_first;
        panel.slide += 1;
        panel.slide_time = kVsSlideIn;
        // The row that has just come into view: with first now 2 and three rows shown, that is
        // choice 4 when moving to higher choices and choice 2 when moving to lower ones.
        const std::int32_t in_view = higher ? panel.first + kVsListShown - 1 : panel.first;
        if (vs_choice_damaged(vs, in_view)) {
            panel.notice = 1;
            panel.notice_time = 0.0f;
        }
    } else {
        panel.slide = 0;
        panel.slide_time = 0.0f;
    }
}

void vs_choose(FrontEnd& front_end, Ui& ui, std::int32_t seat, bool& quit_request)
{
    VsEntry& vs = front_end.vs;
    VsSeatPanel& panel = vs.panels[std::size_t(seat)];
    const std::int32_t count = vs_choice_count(vs);
    const std::int32_t before = panel.first + panel.cursor;
    int cursor = panel.cursor;
    int top = panel.first;
    int moved = 0;
    pad_cursor_wrap(vs_seat_pad(ui, seat), &cursor, &top, 0, count, kVsListShown, kVsListFlags, &moved);
    // The pad comes first; pointer and wheel are looked at when it made no move.
    if (moved != 0) {
        panel.cursor = cursor;
        panel.target_first = top;
        ui_play_sound(ui, 0, kVsCueMove);
    } else if (vs_is_keyboard_seat(front_end, seat)) {
        const std::array<SpriteRect, 3> rects = vs_choice_rects(ui, seat);
        const std::int32_t item = vs_seat_pointer_item(front_end, ui, seat, rects);
        const std::int32_t wheel = ui.pointer.wheel;
        // A row past the end of the list has no choice behind it and is passed over.
        if (item >= 0 && panel.first + item < count) {
            if (item != panel.cursor) {
                panel.cursor = item;
                ui_play_sound(ui, 0, kVsCueMove);
            }
        } else if (wheel != 0) {
            const std::int32_t kept = std::int32_t(vs.saved_machines.size());
            // A positive wheel goes to lower choices. From first 2 and cursor 2 in a long enough
            // list, a wheel of -1 gives k 5; the cursor stays at 2 and the new top is 3.
            const std::int32_t k = std::clamp(before - wheel, 0, kept + kVsStockChoices - 1);
            panel.cursor = std::clamp(k - panel.first, 0, kVsListShown - 1);
            panel.target_first = k - panel.cursor;
            // The top row may not pass the number of saved machines; the cursor takes the rest, so
            // top plus cursor is still k.
            if (panel.target_first > kept) {
                panel.target_first = kept;
                panel.cursor = k - kept;
            }
            ui_play_sound(ui, 0, kVsCueMove);
        }
    }
    vs_slide_start(panel);
    // Once a slide has begun, first and cursor don't name the new choice yet, so accept and back
    // wait until it has ended.
    if (panel.slide != 0)
        return;
    const std::array<SpriteRect, 3> rects = vs_choice_rects(ui, seat);
    if (vs_seat_accept(front_end, ui, seat, &rects[std::size_t(panel.cursor)])) {
        ui_play_sound(ui, 0, kVsCueAccept);
        // A damaged machine can be pressed but doesn't make the seat ready.
        if (!vs_choice_damaged(vs, panel.first + panel.cursor)) {
            panel.ready = 1;
            vs_element_set(vs, seat, 2, kVsOpening);
        }
    } else if (vs_seat_back(front_end, ui, seat)) {
        quit_request = true;
    }
}

void vs_choosing(FrontEnd& front_end, Ui& ui)
{
    VsEntry& vs = front_end.vs;
    bool quit_request = false;
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        if (!vs_seat_acts(front_end, seat) || !seat_has_device(*front_end.seats, seat))
            continue;
        VsSeatPanel& panel = vs.panels[std::size_t(seat)];
        // Read before vs_choose, so a slide begun in this turn takes its first step on the next
        // update.
        const bool sliding = panel.slide != 0;
        // A notice comes before everything else: until an accept closes it, the seat can neither
        // choose nor leave.
        if (panel.notice != 0) {
            panel.notice_time = std::min(kVsNoticeFull, panel.notice_time + 1.0f);
            // Drawn by the seat's own turn, so it shows on the update that closes it.
            vs_notice_draw(front_end, ui, seat);
            if (vs_seat_accept(front_end, ui, seat, nullptr)) {
                panel.notice = 0;
                panel.notice_time = 0.0f;
                ui_play_sound(ui, 0, kVsCueAccept);
            }
        } else if (panel.ready != 0) {
            if (vs_seat_back(front_end, ui, seat)) {
                ui_play_sound(ui, 0, kVsCueRefuse);
                panel.ready = 0;
                vs_element_set(vs, seat, 2, kVsClosing);
            } else if (vs_seat_accept(front_end, ui, seat, nullptr)) {
                ui_play_sound(ui, 0, kVsCueRefuse);
            }
        } else if (!sliding) {
            vs_choose(front_end, ui, seat, quit_request);
        }
        if (sliding)
            vs_slide_step(vs, panel);
    }
    // Starts false with nobody joined, because the loop below would then find no seat to object.
    bool all_ready = vs_joined_count(vs) > 0;
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        if (vs.joined[std::size_t(seat)] != 0 && vs.panels[std::size_t(seat)].ready == 0)
            all_ready = false;
    }
    if (all_ready) {
        vs.vs_sub_step = kVsQuestionSub;
        vs.vs_timer = 0;
        vs.question_cursor = 0;
    } else if (quit_request) {
        ui_text_block(vs.quit_box, ui, "pause", "vs_quit_box", 0);
        // The cursor starts on answer 1, which stays, so a hasty accept doesn't quit.
        vs.question_cursor = 1;
        vs.vs_sub_step = kVsChoiceQuitBoxSub;
        vs.vs_timer = 0;
    }
}

void vs_commit_choices(FrontEnd& front_end, Ui& ui)
{
    VsEntry& vs = front_end.vs;
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        const VsSeatPanel& panel = vs.panels[std::size_t(seat)];
        const std::int32_t choice = panel.first + panel.cursor;
        vs.stock_loadout[std::size_t(seat)] = vs_layout_value_at(ui, choice);
        const std::int32_t k = choice - kVsStockChoices;
        // A choice below kVsStockChoices gives -1; choice kVsStockChoices + 2 gives saved machine
        // 2 if the list is that long.
        vs.saved_index[std::size_t(seat)] = k >= 0 && k < std::int32_t(vs.saved_machines.size()) ? k : -1;
    }
}

void vs_quit_box_step(FrontEnd& front_end, Ui& ui)
{
    VsEntry& vs = front_end.vs;
    ui_draw_text_block_choice(ui, vs.quit_box, vs.question_cursor != 0);
    std::array<SpriteRect, 2> rects{};
    ui_text_block_choice_rects(ui, vs.quit_box, rects);
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        // The phase is tested again for each seat, since an earlier seat may just have answered.
        if (!vs_seat_acts(front_end, seat) || vs.vs_sub_step != kVsChoiceQuitBoxSub)
            continue;
        int cursor = vs.question_cursor;
        const std::int32_t item = vs_seat_pointer_item(front_end, ui, seat, rects);
        if (pad_cursor_step(vs_seat_pad(ui, seat), &cursor, 0, 2, kVsQuestionFlags) != 0 || item >= 0) {
            if (item >= 0)
                cursor = item;
            if (cursor != vs.question_cursor) {
                vs.question_cursor = cursor;
                ui_play_sound(ui, 0, kVsCueMove);
            }
        }
        // A click anywhere answers: the arrows only move the cursor.
        if (vs_seat_accept(front_end, ui, seat, nullptr)) {
            ui_play_sound(ui, 0, kVsCueAccept);
            vs.vs_sub_step = vs.question_cursor == 0 ? kVsChoiceQuitSub : kVsChoosingSub;
            vs.vs_timer = 0;
        } else if (vs_seat_back(front_end, ui, seat)) {
            // Back moves to the answer that stays but doesn't give it; the box is left open for an
            // accept.
            vs.question_cursor = 1;
            ui_play_sound(ui, 0, kVsCueRefuse);
        }
    }
}

} // namespace

// Grows over 15 updates, holds to 75 and shrinks over 15 more: 6 gives 0.4, 40 gives 1, 81 gives
// 0.6, and from 90 on it is 0.
float vs_intro_scale(std::int32_t t)
{
    if (t < 15)
        return float(t) / 15.0f;
    if (t < kVsFrameOpenAt)
        return 1.0f;
    return std::max(0.0f, 1.0f - float(t - kVsFrameOpenAt) / 15.0f);
}

void vs_entry_update(FrontEnd& front_end, Ui& ui)
{
    VsEntry& vs = front_end.vs;
    vs_backdrop_draw(front_end, ui, 1);
    vs.vs_timer += 1;
    switch (vs.vs_sub_step) {
    case kVsChoosingSub:
        vs_choosing(front_end, ui);
        break;
    case kVsQuestionSub:
        vs_question_step(front_end, ui, kVsChoiceYesSub);
        // The fade has to begin once, in the update of the answer, so the phase that was just set
        // is tested here and not in its own case.
        if (vs.vs_sub_step == kVsChoiceYesSub)
            ui_begin_fade(ui, 0, vs_half_cadence(ui));
        break;
    case kVsQuestionNoSub:
        vs_question_draw(front_end, ui, vs_shrink_scale(vs.vs_timer));
        if (vs.vs_timer >= kVsQuestionGrow) {
            for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
                // Ready is taken back from the seats, or vs_choosing would find them ready and ask
                // again at once.
                vs.panels[std::size_t(seat)].ready = 0;
                vs_element_set(vs, seat, 2, kVsClosing);
            }
            vs.vs_sub_step = kVsChoosingSub;
        }
        break;
    case kVsChoiceQuitSub:
        vs_panels_close_inner(vs, vs.vs_timer - 1);
        if (vs.vs_timer > kVsInnerClosed)
            vs_set_step(vs, kVsStepFreshJoin);
        break;
    case kVsChoiceYesSub:
        vs_panels_close_all(vs, vs.vs_timer - 1);
        if (vs.vs_timer > kVsPanelsClosed && vs_fade_black(ui)) {
            // Written before the area pick starts, as vs_machines_load puts the cursors back to 0
            // if the players return from there.
            vs_commit_choices(front_end, ui);
            vs_set_step(vs, kVsStepAreaSetUp);
        }
        break;
    case kVsChoiceQuitBoxSub:
        vs_quit_box_step(front_end, ui);
        break;
    default:
        break;
    }
    vs_panels_draw(front_end, ui, true);
}

void vs_area_select_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    if (front_end.state != kVsState)
        return;
    front_end.vs.vs_step = kVsStepEntry;
    front_end.vs.vs_sub_step = 0;
    front_end.vs.vs_timer = 0;
}

void vs_area_select_update(FrontEnd& front_end, Ui& ui)
{
    if (front_end.state != kVsState)
        return;
    VsEntry& vs = front_end.vs;
    switch (vs.vs_step) {
    case kVsStepEntry:
        vs_step_entry(front_end, ui);
        break;
    case kVsStepFreshJoin:
        vs_step_fresh_join(front_end);
        break;
    case kVsStepJoinIntro:
        vs_step_intro(front_end, ui, false);
        break;
    case kVsStepJoining:
        vs_step_joining(front_end, ui);
        break;
    case kVsStepLoadMachines:
        vs_step_load_machines(front_end, ui);
        break;
    case kVsStepMachineIntro:
        vs_step_intro(front_end, ui, true);
        break;
    case kVsStepMachineChoice:
        vs_entry_update(front_end, ui);
        break;
    case kVsStepAreaSetUp:
        vs_area_pick_set_up(front_end, ui);
        break;
    case kVsStepAreaPick:
        vs_area_pick_update(front_end, ui);
        break;
    case kVsStepToFight:
        // The area screen is drawn on while the fade runs, so the picture stays under it.
        vs_area_select_draw(front_end, ui);
        if (vs_fade_black(ui)) {
            vs.versus_active = 1;
            front_end.exit_index = kVsFightExit;
            // -1 falls to the default case, which goes on drawing the area pick until the state
            // changes.
            vs.vs_step = -1;
        }
        break;
    case kVsStepBackToMachines:
        vs_area_select_draw(front_end, ui);
        if (vs_fade_black(ui))
            vs_set_step(vs, kVsStepLoadMachines);
        break;
    default:
        vs_area_select_draw(front_end, ui);
        break;
    }
    // Run after the step, so an element told to open in this update has its first count already.
    vs_elements_step(vs);
    // A seat let go here acts from the next update on.
    vs_latches_release(front_end, ui);
    ScreenHead& head = screen_head(front_end.screen);
    ui_timeline_draw(ui, head.list);
    ui_update_song(ui, head.song);
}

void vs_area_select_leave(FrontEnd& front_end, Ui& ui)
{
    if (front_end.state == kVsState)
        ui_stop_music(ui);
}

bool vs_area_select_exit(FrontEnd& front_end, std::int32_t state, std::int32_t exit_index, std::int32_t& next)
{
    if (state != kVsState)
        return false;
    if (exit_index == kVsFightExit) {
        next = kVsBattleState;
        return true;
    }
    // An index other than the fight's leads to the title, where the seats and the versus mark are
    // given up; on the way to a fight they are kept.
    next = kVsTitleReturnState;
    front_end.vs.versus_active = 0;
    if (front_end.seats != nullptr)
        seat_table_reset(*front_end.seats);
    return true;
}

void vs_set_step(VsEntry& vs, std::int32_t step)
{
    vs.vs_step = step;
    vs.vs_timer = 0;
    // The joining and the machine choice begin at kVsChoosingSub because sub-step 0 is the
    // settling phase in one and no phase at all in the other, which would wait there.
    vs.vs_sub_step = step == kVsStepJoining || step == kVsStepMachineChoice ? kVsChoosingSub : 0;
}

void vs_seat_status_show(FrontEnd& front_end, std::int32_t seat, bool machine_choice)
{
    VsEntry& vs = front_end.vs;
    bool available = false;
    if (machine_choice) {
        available = vs.joined[std::size_t(seat)] != 0;
    } else if (front_end.seats != nullptr) {
        const SeatTable& seats = *front_end.seats;
        if (seats.seats[seat].in_use != 0) {
            available = seat_has_device(seats, seat);
        } else {
            // Free seats are promised to waiting devices in order. With seat 0 taken and two
            // devices waiting, seats 1 and 2 have 0 and 1 free seats before them and are
            // available, while seat 3 has 2 and is not.
            std::int32_t free_before = 0;
            for (std::int32_t s = 0; s < seat; ++s)
                free_before += seats.seats[s].in_use == 0 ? 1 : 0;
            available = free_before < seat_unseated_device_count(seats);
        }
    }
    // Elements 1 and 3 are opposites: one opens as the other closes.
    vs_element_set(vs, seat, 1, available ? kVsOpening : kVsClosing);
    vs_element_set(vs, seat, 3, available ? kVsClosing : kVsOpening);
}

void vs_machines_load(FrontEnd& front_end)
{
    VsEntry& vs = front_end.vs;
    vs.saved_machines = read_vs_save(front_end.saves);
    const bool first_damaged = !vs.saved_machines.empty() && !vs.saved_machines.front().valid;
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        VsSeatPanel& panel = vs.panels[std::size_t(seat)];
        panel.ready = 0;
        panel.cursor = 0;
        panel.first = 0;
        panel.target_first = 0;
        panel.slide = 0;
        panel.slide_time = 0.0f;
        panel.notice = 0;
        panel.notice_time = 0.0f;
        // Other choices raise their notice when a slide brings them into view; the first saved
        // machine is checked here, for joined seats.
        if (vs.joined[std::size_t(seat)] != 0 && first_damaged)
            panel.notice = 1;
    }
}

// Callers may ask on each update: a state already reached or under way is left alone. A real
// change starts from 0, so an element that turns round halfway runs its full length again.
void vs_element_set(VsEntry& vs, std::int32_t seat, std::int32_t element, std::int32_t state)
{
    VsSeatPanel& panel = vs.panels[std::size_t(seat)];
    std::int32_t& now = panel.element_state[std::size_t(element)];
    if (now == state)
        return;
    if (state == kVsOpening && now == kVsShown)
        return;
    if (state == kVsClosing && now == kVsHidden)
        return;
    now = state;
    panel.element_time[std::size_t(element)] = 0.0f;
}

void vs_elements_step(VsEntry& vs)
{
    for (VsSeatPanel& panel : vs.panels) {
        for (std::size_t e = 0; e < kVsElements; ++e) {
            std::int32_t& state = panel.element_state[e];
            if (state != kVsOpening && state != kVsClosing)
                continue;
            float& time = panel.element_time[e];
            time += 1.0f;
            // Element 0, the frame, takes 30 updates and the others 10.
            if (time >= (e == 0 ? kVsFrameLength : kVsElementLength)) {
                time = 0.0f;
                state = state == kVsOpening ? kVsShown : kVsHidden;
            }
        }
    }
}

void vs_panels_close_inner(VsEntry& vs, std::int32_t timer)
{
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        // Seats follow each other 4 updates apart, so seat 2 starts at timer 8. The frame is left
        // to vs_panels_close_all.
        if (timer < kVsFrameOpenStep * seat)
            continue;
        for (std::int32_t e = 1; e < kVsElements; ++e)
            vs_element_set(vs, seat, e, kVsClosing);
    }
}

void vs_panels_close_all(VsEntry& vs, std::int32_t timer)
{
    vs_panels_close_inner(vs, timer);
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        // The frames start after the inner elements of the last seat have been told to close.
        if (timer >= kVsFrameOpenStep * (seat + kVsSeats))
            vs_element_set(vs, seat, 0, kVsClosing);
    }
}

bool vs_seat_acts(const FrontEnd& front_end, std::int32_t seat)
{
    const VsEntry& vs = front_end.vs;
    return seat >= 0 && seat < kVsSeats && vs.joined[std::size_t(seat)] != 0 &&
           vs.panels[std::size_t(seat)].latched == 0;
}

bool vs_seat_accept(const FrontEnd& front_end, const Ui& ui, std::int32_t seat, const SpriteRect* rect)
{
    if (pad_pressed_ok(vs_seat_pad(ui, seat)))
        return true;
    if (!vs_is_keyboard_seat(front_end, seat) || !ui.pointer.clicked)
        return false;
    // A pad press needs no place, but a click must fall in the rectangle when there is one.
    return rect == nullptr || ui_pointer_in(ui.pointer, *rect);
}

bool vs_seat_back(const FrontEnd& front_end, const Ui& ui, std::int32_t seat)
{
    if (pad_pressed_back(vs_seat_pad(ui, seat)))
        return true;
    return vs_is_keyboard_seat(front_end, seat) && ui.pointer.right_clicked;
}

std::int32_t vs_seat_pointer_item(const FrontEnd& front_end, const Ui& ui, std::int32_t seat,
                                  std::span<const SpriteRect> rects)
{
    // The pointer belongs to the keyboard's seat; for another seat it points at nothing.
    if (!vs_is_keyboard_seat(front_end, seat))
        return -1;
    return ui_pointer_item_if_active(ui, rects.data(), std::int32_t(rects.size()));
}

// The seats share one cursor and the first to accept decides: 0 for yes, 1 for no, -1 for nothing
// yet.
std::int32_t vs_question_input(FrontEnd& front_end, Ui& ui)
{
    VsEntry& vs = front_end.vs;
    const std::array<SpriteRect, 2> rects = vs_question_rects(ui);
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        if (!vs_seat_acts(front_end, seat))
            continue;
        int cursor = vs.question_cursor;
        const bool pad_moved = pad_cursor_step(vs_seat_pad(ui, seat), &cursor, 0, 2, kVsQuestionFlags) != 0;
        const std::int32_t item = vs_seat_pointer_item(front_end, ui, seat, rects);
        if (item >= 0)
            cursor = item;
        if ((pad_moved || item >= 0) && cursor != vs.question_cursor) {
            vs.question_cursor = cursor;
            ui_play_sound(ui, 0, kVsCueMove);
        }
        // Tested against the answer the cursor has just moved to, so a single click can choose and
        // accept.
        if (vs_seat_accept(front_end, ui, seat, &rects[std::size_t(vs.question_cursor)])) {
            ui_play_sound(ui, 0, kVsCueAccept);
            return vs.question_cursor == 0 ? 0 : 1;
        }
        // Back selects No and leaves the box open, and later seats get no turn in this update.
        if (vs_seat_back(front_end, ui, seat)) {
            vs.question_cursor = 1;
            ui_play_sound(ui, 0, kVsCueMove);
            return -1;
        }
    }
    return -1;
}
