/*
 * Runs the consent question and the note screen on the shared record front_end.report. Typed keys
 * and text come in through report_screen_event, while pad and pointer are read in
 * report_screen_update, which passes on the game state, runs the developer switches and then hands
 * over to the open screen. The picture passes through shot_state: an update turns wanted into
 * asked, report_shot_request turns asked into captured, and the next update drops a request that
 * was not taken. An open screen empties the input before its update ends.
 */
#include "frontend/pc_config/report_overlay.h"

#include <cstdio>

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_keycode.h>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/pc_config/bug_report_screen.h"
#include "frontend/pc_config/cheat_rules_text.h"
#include "frontend/pc_config/note_letters.h"
#include "frontend/pc_config/report_dev_switches.h"
#include "frontend/pc_config/report_rects.h"
#include "frontend/pc_config/report_services.h"
#include "frontend/state_id.h"
#include "pc/pads/pad_state.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kReportSoundRow = 3;
constexpr std::int32_t kReportSoundMove = 4;
constexpr std::int32_t kReportSoundAccept = 5;
constexpr std::int32_t kReportSoundCancel = 8;
constexpr std::int32_t kReportSoundDelete = 21;
// Up and down with repeat, pad or stick, stopping at the ends.
constexpr int kReportRowSteps = kCursorRepeat | kCursorLeftStick;
// Left and right with repeat, pad or stick, wrapping on a fresh press.
constexpr int kReportSideSteps = kCursorHorizontal | kCursorRepeat | kCursorWrapOnPress | kCursorLeftStick;
// As the side steps, always wrapping.
constexpr int kReportLetterSteps = kReportSideSteps | kCursorWrap;
constexpr std::int32_t kReportRowNote = 0;
constexpr std::int32_t kReportRowPicture = 1;
constexpr std::int32_t kReportRowButtons = 2;
constexpr const char* kReportSentText = "SENT. THANK YOU.";

void report_play(Ui& ui, std::int32_t sound)
{
    ui_play_sound(ui, 0, sound);
}

void report_remove_last_letter(FrontEnd& front_end, Ui& ui, bool sound)
{
    std::string& note = front_end.report.note;
    if (note.empty())
        return;
    note.pop_back();
    if (sound)
        report_play(ui, kReportSoundDelete);
}

void report_run_dev_switches(FrontEnd& front_end)
{
    const ReportDevSwitches& switches = report_dev_switches();
    const std::int32_t now = front_end.update_count;
    // Each switch compares for equality, so it acts on the one update whose number it holds, and
    // an unset -1 matches no count from 0 up.
    if (switches.report == now) {
        const ReportServices& services = report_services();
        const std::string said =
            services.queue_player_report("DEV CHECK", "", services.fight_snapshot(front_end.world));
        std::printf("report: dev report at update %d: %s\n", static_cast<int>(now),
                    said.empty() ? "queued" : said.c_str());
        // Flushed at once because a crash switch set to the same update runs below, and buffered
        // text would be lost with the process.
        std::fflush(stdout);
    }
    if (switches.open == now)
        open_bug_report_screen(front_end, front_end.pause_open);
    if (switches.crash == now)
        report_services().crash_now();
}

void report_consent_update(FrontEnd& front_end, Ui& ui)
{
    ReportOverlay& r = front_end.report;
    const SpriteRect rects[2] = {consent_button_rect(0), consent_button_rect(1)};
    ui_menu_move(ui, &r.choice, 0, 2, kReportSideSteps, 0, kReportSoundMove, rects);
    const bool back = pad_pressed_back(ui.pads[0]);
    // Back answers as NO: with the choice still on YES it stores false, and the question closes
    // just as after a picked button.
    if (ui_accept_pressed(ui, &rects[r.choice == 0 ? 0 : 1]) || back) {
        report_play(ui, kReportSoundAccept);
        report_services().set_consent(r.choice == 0 && !back);
        close_report_screen(front_end);
    }
    report_clear_input(ui);
}

void report_send_note(FrontEnd& front_end, Ui& ui)
{
    ReportOverlay& r = front_end.report;
    const ReportServices& services = report_services();
    const std::string record = services.fight_snapshot(front_end.world);
    // The path goes along only if the screen came from the pause, the picture row is on and the
    // capture request was taken up; otherwise an empty path is queued.
    const bool picture = r.from_pause && r.attach_picture && r.shot_state == kReportShotCaptured;
    const std::string said =
        services.queue_player_report(r.note, picture ? services.shot_path() : "", record);
    // Empty text means queued. Clearing the note then is what lets report_note_update close the
    // screen when the message runs out; a refusal leaves the text in place to be sent again.
    if (said.empty()) {
        report_play(ui, kReportSoundAccept);
        r.message = kReportSentText;
        r.note.clear();
    } else {
        report_play(ui, kReportSoundCancel);
        r.message = said;
    }
    // While this is above 0, report_note_update handles nothing else and typed text is turned
    // away, so further presses cannot send the note again.
    r.message_timer = kReportMessageUpdates;
}

void report_letter_row(FrontEnd& front_end, Ui& ui)
{
    ReportOverlay& r = front_end.report;
    const PadState& pad = ui.pads[0];
    if (pad_cursor_step(pad, &r.letter, 0, note_letter_count(), kReportLetterSteps) != 0)
        report_play(ui, kReportSoundMove);
    if (ui.pointer.clicked) {
        for (std::int32_t i = 0; i < note_letter_count(); ++i) {
            if (ui_pointer_in(ui.pointer, note_letter_rect(i))) {
                r.letter = i;
                const char letter = note_letter_at(i);
                note_type_text(front_end, std::string_view(&letter, 1));
                break;
            }
        }
    }
    // Taken from repeat rather than pressed, so holding A goes on typing, and holding X below goes
    // on deleting.
    if ((pad.repeat & kPadA) != 0) {
        const char letter = note_letter_at(r.letter);
        note_type_text(front_end, std::string_view(&letter, 1));
    }
    if ((pad.repeat & kPadX) != 0)
        report_remove_last_letter(front_end, ui, true);
}

void report_picture_row(FrontEnd& front_end, Ui& ui)
{
    ReportOverlay& r = front_end.report;
    const PadState& pad = ui.pads[0];
    // A two-value cursor on the other value: any step of it is a toggle.
    int other = r.attach_picture ? 0 : 1;
    const bool stepped = pad_cursor_step(pad, &other, 0, 2, kReportSideSteps) != 0;
    const bool pressed = (pad.pressed & (kPadStart | kPadA)) != 0;
    const bool clicked = ui.pointer.clicked && ui_pointer_in(ui.pointer, picture_row_rect());
    // The three inputs are joined into one test, so a step and a click in the same update toggle
    // once instead of cancelling out.
    if (stepped || pressed || clicked) {
        r.attach_picture = !r.attach_picture;
        report_play(ui, kReportSoundMove);
    }
}

// False when the screen closed.
bool report_button_row(FrontEnd& front_end, Ui& ui)
{
    ReportOverlay& r = front_end.report;
    if (pad_cursor_step(ui.pads[0], &r.choice, 0, 2, kReportSideSteps) != 0)
        report_play(ui, kReportSoundMove);
    // Just the chosen button is a click target. report_note_update has already moved the choice to
    // a button the pointer moved onto.
    const SpriteRect rect = note_button_rect(r.choice == 0 ? 0 : 1);
    if (!ui_accept_pressed(ui, &rect))
        return true;
    if (r.choice != 0) {
        report_play(ui, kReportSoundCancel);
        close_report_screen(front_end);
        return false;
    }
    report_send_note(front_end, ui);
    return true;
}

void report_note_update(FrontEnd& front_end, Ui& ui)
{
    ReportOverlay& r = front_end.report;
    if (r.message_timer > 0) {
        // A sent note set 120, so its screen closes on the 120th update after the send. With text
        // still in the note, the player is back in the editor instead.
        --r.message_timer;
        if (r.message_timer == 0 && r.note.empty())
            close_report_screen(front_end);
        report_clear_input(ui);
        return;
    }
    const PadState& pad = ui.pads[0];
    const std::int32_t old_row = r.row;
    if (pad_cursor_step(pad, &r.row, 0, 3, kReportRowSteps) != 0) {
        // Without the pause there is no picture row: the move goes past it.
        if (r.row == kReportRowPicture && !r.from_pause)
            r.row = old_row <= kReportRowNote ? kReportRowButtons : kReportRowNote;
        if (r.row != old_row)
            report_play(ui, kReportSoundRow);
    }
    for (std::int32_t button = 0; button < 2; ++button) {
        // Movement is needed, so a pointer resting on a button does not take the focus back from
        // the pad.
        if (ui.pointer.moved && ui_pointer_in(ui.pointer, note_button_rect(button))) {
            r.row = kReportRowButtons;
            r.choice = button;
        }
    }
    if ((pad.pressed & kPadB) != 0 || ui.pointer.right_clicked) {
        report_play(ui, kReportSoundCancel);
        close_report_screen(front_end);
        report_clear_input(ui);
        return;
    }
    // The focus moves before the rows are handled, so the button row below meets this same press
    // with SEND chosen.
    if ((pad.pressed & kPadStart) != 0) {
        r.row = kReportRowButtons;
        r.choice = 0;
    }
    if (r.row == kReportRowNote) {
        report_letter_row(front_end, ui);
    } else if (r.row == kReportRowPicture) {
        report_picture_row(front_end, ui);
    } else if (!report_button_row(front_end, ui)) {
        report_clear_input(ui);
        return;
    }
    // The picture row is left out because report_picture_row has already toggled for this click; a
    // second toggle would undo it.
    if (ui.pointer.clicked && r.row != kReportRowPicture && r.from_pause &&
        ui_pointer_in(ui.pointer, picture_row_rect())) {
        r.attach_picture = !r.attach_picture;
        r.row = kReportRowPicture;
    }
    report_clear_input(ui);
}

} // namespace

bool report_screen_event(FrontEnd& front_end, const SDL_Event& event)
{
    ReportOverlay& r = front_end.report;
    if (r.screen != kReportScreenNote)
        return false;
    if (event.type == SDL_EVENT_TEXT_INPUT) {
        if (r.message_timer != 0 || event.text.text == nullptr)
            return false;
        note_type_text(front_end, event.text.text);
        return true;
    }
    if (event.type != SDL_EVENT_KEY_DOWN)
        return false;
    switch (event.key.key) {
    case SDLK_ESCAPE:
        close_report_screen(front_end);
        return true;
    case SDLK_BACKSPACE:
        if (!r.note.empty())
            r.note.pop_back();
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        // SEND takes the focus and the key goes on, to act as the pad's accept.
        r.row = kReportRowButtons;
        r.choice = 0;
        return false;
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_LEFT:
    case SDLK_RIGHT:
        return false;
    default:
        // Typing never reaches the game.
        return true;
    }
}

void report_screen_update(FrontEnd& front_end, Ui& ui)
{
    const ReportServices& services = report_services();
    // Passed on in each update, before the closed check returns, so the report system has the
    // current state even when no overlay is open.
    services.set_game_state(front_end.state, front_end.fight.live,
                            front_end.world != nullptr ? cheats_summary_text(front_end.world->story.rules)
                                                       : std::string("retail"));
    report_run_dev_switches(front_end);
    ReportOverlay& r = front_end.report;
    if (r.screen == kReportScreenClosed) {
        // The question waits for the title with no fade running. The flag is set when the question
        // is shown, not when it is answered, so it is not put again here.
        if (r.consent_asked || front_end.state != state_number(StateId::kTitle) || ui_fade_active(ui))
            return;
        if (!services.should_ask_consent())
            return;
        r.consent_asked = true;
        r.screen = kReportScreenConsent;
        r.choice = 0;
    }
    // The shot state goes 1, 3, 2 when the game loop takes the request, or 1, 3, 0 when it does
    // not. draw_report_screen draws nothing in 1 and 3, which keeps the overlay out of the
    // picture; this update's input is dropped because the player sees no note screen yet.
    if (r.shot_state == kReportShotWanted) {
        r.shot_state = kReportShotAsked;
        report_clear_input(ui);
        return;
    }
    // No frame was captured since the last update: go on without a picture.
    if (r.shot_state == kReportShotAsked)
        r.shot_state = kReportShotNone;
    if (r.screen == kReportScreenConsent)
        report_consent_update(front_end, ui);
    else
        report_note_update(front_end, ui);
}

std::string report_shot_request(FrontEnd& front_end)
{
    ReportOverlay& r = front_end.report;
    if (r.screen != kReportScreenNote || r.shot_state != kReportShotAsked)
        return {};
    // Changed as the path is handed out, so a second call in the same frame gets an empty string.
    r.shot_state = kReportShotCaptured;
    return report_services().shot_path();
}

bool report_shot_pending(const FrontEnd& front_end)
{
    return front_end.report.screen == kReportScreenNote && front_end.report.shot_state == kReportShotAsked;
}

void report_clear_input(Ui& ui)
{
    ui_clear_presses(ui);
    ui.pointer.right_clicked = false;
    ui.pointer.wheel = 0;
}
