/*
 * Plays the bug report overlay through a harness: a test sets up the front end, clicks or presses,
 * runs an update and reads back what changed. State sits in front_end.report, where screen is 0
 * for closed, 1 for the consent question and 2 for the note. What reached the report system is
 * read from queued(), the cues of the last update from cues(), and input the overlay left for the
 * game from the left_ members. Clicks and pointer moves wait for the next update, while key() and
 * text() act at once and return whether the overlay took the event.
 */
#include "frontend/pc_config/report_overlay.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL3/SDL_keycode.h>
#include <gtest/gtest.h>

#include "frontend/pc_config/bug_report_screen.h"
#include "frontend/pc_config/report_harness.h"
#include "frontend/pc_config/report_rects.h"
#include "pc/pads/pad_state.h"
#include "ui/pointer/sprite_rect.h"

namespace {

using frontend_test::QueuedNote;
using frontend_test::ReportHarness;

constexpr std::int32_t kOverlayTitleState = 21;
constexpr const char* kOverlayOffText = "BUG REPORTS ARE OFF. TURN THEM ON IN PC CONFIG, GAME.";
constexpr const char* kOverlayJustWent = "A report just went. Try again in a few seconds.";

// Clicks one unit in from the top left corner, so a test does not hang on whether the edge itself
// counts. Nothing happens until the next update reads the click.
void overlay_click_in(ReportHarness& h, const SpriteRect& rect)
{
    h.click(rect.x0 + 1.0f, rect.y0 + 1.0f);
}

// Plays the part of the capture by writing a file with the text png, which queued() later shows as
// the picture of a sent report. The stream is a temporary, so the file is closed and complete when
// the function returns.
void overlay_make_shot(ReportHarness& h)
{
    std::ofstream(h.shot_path()) << "png";
}

// The consent question: when it shows, and what each answer stores.
TEST(ReportConsent, ShownOnceOnTheTitleWithoutAFadeAndAnsweredOnce)
{
    struct Case {
        const char* what;
        std::int32_t state;
        std::int32_t fade;
        bool asked_already;
        int consent; // the report system's, before the update
        bool configured;
        bool shows;
    };
    // The first row meets the full set of conditions and each later row breaks exactly one of
    // them, so a failure names the condition that was lost. Consent 0 is unanswered, 1 is on and 2
    // is off.
    const Case cases[] = {
        {"title, no fade, not asked", kOverlayTitleState, 0, false, 0, true, true},
        {"another screen", 8, 0, false, 0, true, false},
        {"a fade running", kOverlayTitleState, 1, false, 0, true, false},
        {"asked already in this run", kOverlayTitleState, 0, true, 0, true, false},
        {"consent on already", kOverlayTitleState, 0, false, 1, true, false},
        {"consent off already", kOverlayTitleState, 0, false, 2, true, false},
        {"no endpoint", kOverlayTitleState, 0, false, 0, false, false},
    };
    for (const Case& c : cases) {
        ReportHarness h;
        h.set_consent(c.consent);
        h.set_configured(c.configured);
        // The empty log checked below must speak for the update alone, not for the setup.
        h.log.clear();
        h.front_end.state = c.state;
        h.ui.fade_phase = c.fade;
        h.front_end.report.consent_asked = c.asked_already;
        h.update();
        EXPECT_EQ(h.front_end.report.screen, c.shows ? 1 : 0) << c.what;
        // The flag is set when the question shows, not when it is answered. A row held back by a
        // fade leaves it false, so the question can still come once the fade is over.
        EXPECT_EQ(h.front_end.report.consent_asked, c.shows || c.asked_already) << c.what;
        // Showing the question stores no answer: consent stays what it was.
        EXPECT_EQ(h.consent(), c.consent) << c.what;
        EXPECT_TRUE(h.log.empty()) << c.what;
    }
}

TEST(ReportConsent, EachAnswer)
{
    struct Case {
        const char* what;
        std::uint16_t move;  // a pad move before the answer
        std::uint16_t press; // the answering press, 0 for the click
        SpriteRect clicked;  // when press is 0
        bool answer;
    };
    // The focus starts on YES, so a plain A or Start agrees, while right moves to NO and left
    // reaches it by wrapping round. B and Back refuse even with the focus on YES. The last two
    // rows press nothing and click a button instead.
    const Case cases[] = {
        {"A on YES", 0, kPadA, {}, true},
        {"Start on YES", 0, kPadStart, {}, true},
        {"right then A on NO", kPadRight, kPadA, {}, false},
        {"left wraps onto NO", kPadLeft, kPadA, {}, false},
        {"back on YES", 0, kPadB, {}, false},
        {"Back button", 0, kPadBack, {}, false},
        {"a click on YES", 0, 0, consent_button_rect(0), true},
        {"a click on NO", 0, 0, consent_button_rect(1), false},
    };
    for (const Case& c : cases) {
        ReportHarness h;
        h.set_consent(0);
        h.log.clear();
        h.front_end.state = kOverlayTitleState;
        h.update();
        ASSERT_EQ(h.front_end.report.screen, 1) << c.what;
        if (c.move != 0) {
            // A move takes an update of its own, gives cue 4 and leaves the question open.
            h.update(c.move);
            EXPECT_EQ(h.cues(), std::vector<int>{4}) << c.what;
            EXPECT_EQ(h.front_end.report.screen, 1) << c.what;
        }
        if (c.press == 0)
            overlay_click_in(h, c.clicked);
        // For the click rows press is 0, so this update carries just the click.
        h.update(c.press);
        EXPECT_EQ(h.front_end.report.screen, 0) << c.what;
        // Stored once, in memory and in the consent file.
        EXPECT_EQ(h.consent(), c.answer ? 1 : 2) << c.what;
        EXPECT_EQ(h.consent_file(), c.answer ? "yes\n" : "no\n") << c.what;
        // The whole log is compared, so a second line from storing the answer twice would fail the
        // row.
        EXPECT_EQ(h.log,
                  std::vector<std::string>{c.answer ? "report: bug reports on" : "report: bug reports off"})
            << c.what;
        // Looks at the last cue alone, so a cue given before the answer does not matter.
        EXPECT_EQ(h.cues().back(), 5) << c.what;
        // The press went no further, and the question never comes back in this run.
        EXPECT_EQ(h.left_pressed, 0) << c.what;
        EXPECT_FALSE(h.left_clicked) << c.what;
        // Puts consent back to unanswered while the title state still holds, so consent_asked is
        // the one thing left to keep the question away.
        h.set_consent(0);
        h.update();
        EXPECT_EQ(h.front_end.report.screen, 0) << c.what;
    }
}

// key() and text() return false here, so the events pass on, and Escape does not count as a NO.
TEST(ReportConsent, TakesNoKeys)
{
    ReportHarness h;
    h.set_consent(0);
    h.front_end.state = kOverlayTitleState;
    h.update();
    ASSERT_EQ(h.front_end.report.screen, 1);
    EXPECT_FALSE(h.key(SDLK_ESCAPE));
    EXPECT_FALSE(h.key(SDLK_A));
    EXPECT_FALSE(h.text("abc"));
    EXPECT_EQ(h.front_end.report.screen, 1);
}

TEST(ReportNoteScreen, OpeningAndClosing)
{
    {
        ReportHarness h;
        h.set_configured(false);
        // Without an endpoint the call leaves the screen closed and does not start text input.
        open_bug_report_screen(h.front_end, false);
        EXPECT_EQ(h.front_end.report.screen, 0) << "no endpoint";
        EXPECT_EQ(h.text_starts, 0);
    }
    ReportHarness h;
    // Gives each field a value that opening would not give it, so the checks below can tell the
    // note, which is kept, from the row, the message and the picture switch, which are reset.
    h.front_end.report.note = "KEPT";
    h.front_end.report.attach_picture = false;
    h.front_end.report.message = "old";
    h.front_end.report.row = 2;
    open_bug_report_screen(h.front_end, false);
    // A reference, so r follows the closing and reopening further down.
    const ReportOverlay& r = h.front_end.report;
    EXPECT_EQ(r.screen, 2);
    EXPECT_EQ(r.row, 0);
    EXPECT_EQ(r.choice, 0);
    EXPECT_EQ(r.note, "KEPT");
    EXPECT_TRUE(r.attach_picture);
    EXPECT_FALSE(r.from_pause);
    EXPECT_EQ(r.shot_state, 0);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.message_timer, 0);
    EXPECT_TRUE(r.text_input_started);
    EXPECT_EQ(h.text_starts, 1);
    // Closing must delete this file as well as stop text input, while the note stays for the next
    // opening.
    overlay_make_shot(h);
    EXPECT_TRUE(h.key(SDLK_ESCAPE));
    EXPECT_EQ(r.screen, 0);
    EXPECT_EQ(r.note, "KEPT");
    EXPECT_FALSE(r.text_input_started);
    EXPECT_EQ(h.text_stops, 1);
    EXPECT_FALSE(std::filesystem::exists(h.shot_path()));

    // Text input that does not start: nothing to stop, the pad still types.
    h.text_input_ok = false;
    open_bug_report_screen(h.front_end, true);
    EXPECT_FALSE(r.text_input_started);
    EXPECT_TRUE(r.from_pause);
    // Opened from the pause, a picture is wanted (1); the opening above, from elsewhere, left this
    // at 0.
    EXPECT_EQ(r.shot_state, 1);
    close_report_screen(h.front_end);
    // Still the one stop from the first closing: text input that did not start is not stopped, so
    // starts and stops stay paired.
    EXPECT_EQ(h.text_stops, 1);
}

// Every way out of the note screen and what stays; SEND is the report system's to take or
// refuse.
TEST(ReportNoteScreen, TransitionTable)
{
    struct Case {
        const char* what;
        double earlier; // seconds from another report to the press; none when negative
        std::uint16_t press;
        bool right_click;
        bool click_cancel;
        std::int32_t row; // focus before the press
        std::int32_t choice;
        std::int32_t screen;      // after the press
        const char* message;      // after the press
        const char* note_after;   // after the press
        std::vector<int> cues;    // of the press
        std::int32_t after_timer; // screen once the message ran out
        bool queued;
    };
    // Row 2 holds the buttons, with choice 0 for SEND and 1 for CANCEL. Cancelling gives cue 8 and
    // keeps the note; a queued SEND gives cue 5, empties the note and closes once the message is
    // over. The 10.5 and 9.5 second rows lie on either side of the wait between two reports, and
    // the refused one keeps the note and stays open. Start sends even from row 0 with choice 1, so
    // it ignores the focus.
    const Case cases[] = {
        {"B cancels", -1, kPadB, false, false, 0, 0, 0, "", "NOTE", {8}, 0, false},
        {"a right click cancels", -1, 0, true, false, 0, 0, 0, "", "NOTE", {8}, 0, false},
        {"CANCEL by A", -1, kPadA, false, false, 2, 1, 0, "", "NOTE", {8}, 0, false},
        {"CANCEL by a click", -1, 0, false, true, 2, 1, 0, "", "NOTE", {8}, 0, false},
        {"SEND queued", -1, kPadA, false, false, 2, 0, 2, "SENT. THANK YOU.", "", {5}, 0, true},
        {"SEND 10.5 s after another report",
         10.5,
         kPadA,
         false,
         false,
         2,
         0,
         2,
         "SENT. THANK YOU.",
         "",
         {5},
         0,
         true},
        {"SEND refused 9.5 s after another report",
         9.5,
         kPadA,
         false,
         false,
         2,
         0,
         2,
         kOverlayJustWent,
         "NOTE",
         {8},
         2,
         false},
        {"Start sends from the letters",
         -1,
         kPadStart,
         false,
         false,
         0,
         1,
         2,
         "SENT. THANK YOU.",
         "",
         {5},
         0,
         true},
    };
    for (const Case& c : cases) {
        ReportHarness h;
        h.fight_record = "RECORD";
        h.front_end.report.note = "NOTE";
        std::vector<QueuedNote> expected;
        // The other report enters the queue first and stays there, so it leads the expected list
        // even where SEND is refused.
        if (c.earlier >= 0) {
            h.queue_other_report();
            h.advance_seconds(c.earlier);
            expected.push_back({"OTHER", "", ""});
        }
        open_bug_report_screen(h.front_end, false);
        // Set after opening, which puts row and choice back to 0.
        h.front_end.report.row = c.row;
        h.front_end.report.choice = c.choice;
        if (c.right_click)
            h.right_click();
        if (c.click_cancel)
            overlay_click_in(h, note_button_rect(1));
        h.update(c.press);
        // The fight record travels with the note. The empty middle field means no picture, as the
        // screen was not opened from the pause.
        if (c.queued)
            expected.push_back({"NOTE", "", "RECORD"});
        const ReportOverlay& r = h.front_end.report;
        EXPECT_EQ(r.screen, c.screen) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(r.note, c.note_after) << c.what;
        EXPECT_EQ(h.cues(), c.cues) << c.what;
        EXPECT_EQ(h.left_pressed, 0) << c.what;
        EXPECT_FALSE(h.left_right_clicked) << c.what;
        EXPECT_EQ(h.queued(), expected) << c.what;
        // The rows that closed the screen show no message, so the countdown below does not concern
        // them.
        if (c.screen == 0)
            continue;
        // The update of the press does not count: 119 more leave the message up with 1 to go, and
        // the 120th ends it. A is pressed in those 119, yet nothing more is queued and no press
        // leaks to the game.
        EXPECT_EQ(r.message_timer, 120) << c.what;
        // No input while the message shows.
        for (int i = 0; i < 119; ++i)
            h.update(kPadA);
        EXPECT_EQ(r.screen, 2) << c.what;
        EXPECT_EQ(h.queued(), expected) << c.what;
        EXPECT_EQ(h.left_pressed, 0) << c.what;
        h.update();
        EXPECT_EQ(r.message_timer, 0) << c.what;
        EXPECT_EQ(r.screen, c.after_timer) << c.what;
    }
}

TEST(ReportNoteScreen, OpenedWithConsentOff)
{
    for (const bool with_note : {false, true}) {
        ReportHarness h;
        h.set_consent(2);
        h.front_end.report.note = with_note ? "OLD" : "";
        open_bug_report_screen(h.front_end, false);
        // With consent 2 the message is there right after opening, before an update has run, so
        // the full 120 updates are still to come.
        EXPECT_EQ(h.front_end.report.message, kOverlayOffText);
        EXPECT_EQ(h.front_end.report.message_timer, 120);
        for (int i = 0; i < 120; ++i)
            h.update();
        // Closed when the note is empty, else back to the input with the note kept.
        EXPECT_EQ(h.front_end.report.screen, with_note ? 2 : 0) << with_note;
        EXPECT_EQ(h.front_end.report.note, with_note ? "OLD" : "") << with_note;
    }
}

TEST(ReportNoteScreen, KeysByKind)
{
    struct Case {
        const char* what;
        std::int32_t key;
        bool taken;
        std::int32_t screen;
        const char* note;
        std::int32_t row;
    };
    // A taken key returns true and goes no further. Return and keypad Enter move the focus to SEND
    // but are passed on, and the arrows pass without changing anything. Letter keys are taken
    // without touching the note, because characters arrive through text() instead.
    const Case cases[] = {
        {"Escape closes", SDLK_ESCAPE, true, 0, "AB", 0},
        {"Backspace deletes", SDLK_BACKSPACE, true, 2, "A", 0},
        {"Return gives SEND the focus", SDLK_RETURN, false, 2, "AB", 2},
        {"keypad Enter too", SDLK_KP_ENTER, false, 2, "AB", 2},
        {"up passes", SDLK_UP, false, 2, "AB", 0},
        {"down passes", SDLK_DOWN, false, 2, "AB", 0},
        {"left passes", SDLK_LEFT, false, 2, "AB", 0},
        {"right passes", SDLK_RIGHT, false, 2, "AB", 0},
        {"a letter key is swallowed", SDLK_A, true, 2, "AB", 0},
        {"a function key is swallowed", SDLK_F5, true, 2, "AB", 0},
        {"Space is swallowed", SDLK_SPACE, true, 2, "AB", 0},
    };
    for (const Case& c : cases) {
        ReportHarness h;
        h.front_end.report.note = "AB";
        open_bug_report_screen(h.front_end, false);
        // Starts on CANCEL, so the Return rows show that the choice is really moved to SEND and
        // was not there before.
        h.front_end.report.choice = 1;
        EXPECT_EQ(h.key(c.key), c.taken) << c.what;
        EXPECT_EQ(h.front_end.report.screen, c.screen) << c.what;
        EXPECT_EQ(h.front_end.report.note, c.note) << c.what;
        EXPECT_EQ(h.front_end.report.row, c.row) << c.what;
        if (c.row == 2) {
            EXPECT_EQ(h.front_end.report.choice, 0) << c.what;
        }
    }
    ReportHarness h;
    EXPECT_FALSE(h.key(SDLK_A)) << "closed";
    EXPECT_FALSE(h.text("a")) << "closed";
}

TEST(ReportNoteScreen, TypingAndAMessage)
{
    ReportHarness h;
    open_bug_report_screen(h.front_end, false);
    // Letters become capitals and the rest of this input is dropped: the exclamation mark and the
    // two UTF-8 bytes of the accented letter leave no trace, yet the call still returns true.
    EXPECT_TRUE(h.text("abc!\xc3\xa9"));
    EXPECT_EQ(h.front_end.report.note, "ABC");
    // Puts a message up by hand. Its timer stays at 5, since no update runs in this test.
    h.front_end.report.message = "X";
    h.front_end.report.message_timer = 5;
    // Typed text is ignored while a message shows; Backspace is not.
    EXPECT_FALSE(h.text("d"));
    EXPECT_EQ(h.front_end.report.note, "ABC");
    EXPECT_TRUE(h.key(SDLK_BACKSPACE));
    EXPECT_EQ(h.front_end.report.note, "AB");
    // From AB, two presses empty the note and the last one finds nothing, but the key is still
    // taken.
    EXPECT_TRUE(h.key(SDLK_BACKSPACE));
    EXPECT_TRUE(h.key(SDLK_BACKSPACE));
    EXPECT_TRUE(h.key(SDLK_BACKSPACE)) << "an empty note";
    EXPECT_EQ(h.front_end.report.note, "");
}

TEST(ReportNoteScreen, PadRowsSkipThePictureRowOutsideThePause)
{
    struct Case {
        const char* what;
        bool from_pause;
        std::int32_t row;
        std::uint16_t press;
        std::int32_t row_after;
        std::vector<int> cues;
    };
    // Row 0 is the letters, 1 the picture and 2 the buttons. Outside the pause row 1 is stepped
    // over, so down goes from 0 to 2. The ends do not wrap, and a press that moves nothing gives
    // no cue.
    const Case cases[] = {
        {"down over the picture row", false, 0, kPadDown, 2, {3}},
        {"up over the picture row", false, 2, kPadUp, 0, {3}},
        {"up at the top stops", false, 0, kPadUp, 0, {}},
        {"down at the bottom stops", false, 2, kPadDown, 2, {}},
        {"down onto the picture row", true, 0, kPadDown, 1, {3}},
        {"down from the picture row", true, 1, kPadDown, 2, {3}},
        {"up onto the picture row", true, 2, kPadUp, 1, {3}},
    };
    for (const Case& c : cases) {
        ReportHarness h;
        open_bug_report_screen(h.front_end, c.from_pause);
        // Opening from the pause leaves a picture wanted, and the update that asks for it takes no
        // input. With 0 the press below counts.
        h.front_end.report.shot_state = 0;
        h.front_end.report.row = c.row;
        h.update(c.press);
        EXPECT_EQ(h.front_end.report.row, c.row_after) << c.what;
        EXPECT_EQ(h.cues(), c.cues) << c.what;
    }
}

TEST(ReportNoteScreen, PadLetters)
{
    ReportHarness h;
    open_bug_report_screen(h.front_end, false);
    ReportOverlay& r = h.front_end.report;
    // The letters are numbered 0 to 42, so left from 0 lands on the last one and right leads back
    // to 0.
    h.update(kPadLeft);
    EXPECT_EQ(r.letter, 42) << "left wraps";
    EXPECT_EQ(h.cues(), std::vector<int>{4});
    h.update(kPadRight);
    EXPECT_EQ(r.letter, 0) << "right wraps";
    // The first face button types from the repeat word, the third deletes.
    h.update_words(0, kPadA);
    // The first word is 0 both times, so the two letters come from the second word alone, one for
    // each update.
    h.update_words(0, kPadA);
    EXPECT_EQ(r.note, "AA");
    // Letter 36 follows 26 letters and 10 digits. It is drawn as an underscore but types a blank.
    r.letter = 36;
    h.update(kPadA);
    EXPECT_EQ(r.note, "AA ");
    h.update_words(0, kPadX);
    EXPECT_EQ(r.note, "AA");
    EXPECT_EQ(h.cues(), std::vector<int>{21});
    r.note.clear();
    h.update(kPadX);
    EXPECT_TRUE(h.cues().empty()) << "nothing to delete";
    // A click on a letter moves the cursor there and types it.
    overlay_click_in(h, note_letter_rect(27));
    h.update();
    // The digits start at 26 with 0, so letter 27 is the digit 1.
    EXPECT_EQ(r.letter, 27);
    EXPECT_EQ(r.note, "1");
    // The pointer moving over a button gives it the focus.
    h.move_pointer(note_button_rect(1).x0 + 5, note_button_rect(1).y0 + 5);
    h.update();
    EXPECT_EQ(r.row, 2);
    EXPECT_EQ(r.choice, 1);
    // The pointer has not moved since, so it does not pull the focus back to CANCEL.
    h.update(kPadLeft);
    EXPECT_EQ(r.choice, 0);
    EXPECT_EQ(h.cues(), std::vector<int>{4});
}

TEST(ReportNoteScreen, ThePictureRow)
{
    ReportHarness h;
    open_bug_report_screen(h.front_end, true);
    ReportOverlay& r = h.front_end.report;
    // Marks the picture as taken. Otherwise the first update would be spent on asking for it and
    // would ignore the press.
    r.shot_state = 2;
    r.row = 1;
    const struct {
        const char* what;
        std::uint16_t press;
        bool click;
    } steps[] = {
        {"right", kPadRight, false}, {"left", kPadLeft, false}, {"A", kPadA, false}, {"a click", 0, true}};
    // Mirrors the switch, which opening sets to true. Left and right both flip it instead of each
    // setting one side, so after four steps it is true again and the click from row 0 turns it
    // off.
    bool attach = true;
    for (const auto& step : steps) {
        if (step.click)
            overlay_click_in(h, picture_row_rect());
        h.update(step.press);
        attach = !attach;
        EXPECT_EQ(r.attach_picture, attach) << step.what;
        EXPECT_EQ(h.cues(), std::vector<int>{4}) << step.what;
        EXPECT_EQ(r.row, 1) << step.what;
    }
    // A click on the picture row from another row toggles it and moves there.
    r.row = 0;
    overlay_click_in(h, picture_row_rect());
    h.update();
    EXPECT_EQ(r.row, 1);
    EXPECT_EQ(r.attach_picture, !attach);
    // Outside the pause the row is not there to click.
    ReportHarness o;
    // The same click does nothing here: the focus stays on row 0 and the switch stays on.
    open_bug_report_screen(o.front_end, false);
    overlay_click_in(o, picture_row_rect());
    o.update();
    EXPECT_EQ(o.front_end.report.row, 0);
    EXPECT_TRUE(o.front_end.report.attach_picture);
}

TEST(ReportNoteScreen, TheOverlayEmptiesTheInputBelowIt)
{
    ReportHarness h;
    open_bug_report_screen(h.front_end, false);
    // The wheel, a right click and two pad buttons come in one update, and none of them may be
    // left for what lies below.
    h.ui.pointer.wheel = 2;
    h.right_click();
    h.front_end.report.row = 2;
    h.front_end.report.choice = 0;
    h.update(kPadUp | kPadY);
    EXPECT_EQ(h.left_pressed, 0);
    EXPECT_FALSE(h.left_right_clicked);
    EXPECT_EQ(h.left_wheel, 0);
    // Closed, the overlay leaves the input alone.
    ReportHarness c;
    c.ui.pointer.wheel = 2;
    c.update(kPadA);
    EXPECT_EQ(c.left_pressed, kPadA);
    EXPECT_EQ(c.left_wheel, 2);
}

// The picture hand-shake over update and frame orders.
TEST(ReportPicture, HandShake)
{
    // The picture moves through shot_state: 1 is wanted, 3 is asked for by an update, 2 is handed
    // out by report_shot_request and 0 is none. The screen draws nothing in states 1 and 3, so the
    // note screen does not cover the fight in its own picture.
    ReportHarness h;
    const ReportOverlay& r = h.front_end.report;
    EXPECT_EQ(report_shot_request(h.front_end), "") << "closed";
    h.front_end.pause_open = true;
    open_bug_report_screen(h.front_end, true);
    EXPECT_EQ(r.shot_state, 1);
    EXPECT_FALSE(report_shot_pending(h.front_end));
    EXPECT_EQ(report_shot_request(h.front_end), "") << "wanted, not asked yet";
    h.update(kPadStart);
    EXPECT_EQ(r.shot_state, 3);
    EXPECT_TRUE(report_shot_pending(h.front_end));
    EXPECT_EQ(h.left_pressed, 0);
    EXPECT_TRUE(h.queued().empty()) << "the update that asks for the picture takes no input";
    EXPECT_EQ(report_shot_request(h.front_end), h.shot_path());
    // The first call returned the path and moved the state to 2, so a second frame does not
    // capture again.
    EXPECT_EQ(report_shot_request(h.front_end), "") << "once";
    EXPECT_EQ(r.shot_state, 2);
    EXPECT_FALSE(report_shot_pending(h.front_end));
    // The capture writes the picture; SEND moves it to the report.
    overlay_make_shot(h);
    h.update(kPadStart);
    // An empty note can be sent. The png is the content of the captured file, read back from the
    // report.
    EXPECT_EQ(h.queued(), (std::vector<QueuedNote>{{"", "png", ""}}));
    EXPECT_FALSE(std::filesystem::exists(h.shot_path()));

    struct Case {
        const char* what;
        bool from_pause;
        bool frame; // a frame between the two updates
        bool attach;
        bool picture;
    };
    // Without a frame the second update finds the request still open and gives the picture up, so
    // SEND goes out without one. Not attached keeps state 2 but sends no picture. From the options
    // the request stays empty and no file is written.
    const Case cases[] = {
        {"captured and attached", true, true, true, true},
        {"two updates without a frame", true, false, true, false},
        {"captured, not attached", true, true, false, false},
        {"from the options", false, true, true, false},
    };
    for (const Case& c : cases) {
        ReportHarness k;
        open_bug_report_screen(k.front_end, c.from_pause);
        k.update();
        // The frame flag is tested first, because calling report_shot_request already hands the
        // request out and moves the state on.
        if (c.frame && !report_shot_request(k.front_end).empty())
            overlay_make_shot(k);
        k.update();
        EXPECT_EQ(k.front_end.report.shot_state, c.from_pause && c.frame ? 2 : 0) << c.what;
        // Set after opening, which turns the switch on.
        k.front_end.report.attach_picture = c.attach;
        k.update(kPadStart);
        EXPECT_EQ(k.queued(), (std::vector<QueuedNote>{{"", c.picture ? "png" : "", ""}})) << c.what;
    }
}

TEST(ReportGameState, EveryUpdateTellsTheReportSystem)
{
    // The overlay stays closed here, so the state is told even with no report screen up. The text
    // is compared whole, so the order of its keys counts too.
    ReportHarness h;
    h.front_end.state = 6;
    h.front_end.fight.live = true;
    h.update();
    EXPECT_EQ(h.game_state(), R"({"fighting":true,"rules":"retail","state":6})") << "no game: retail";
}

TEST(ReportDevSwitches, EachActsAtItsUpdate)
{
    ReportHarness h;
    // Each switch holds the number of the update at which it acts, counted from 1.
    h.switches.report = 3;
    h.switches.open = 5;
    h.switches.crash = 7;
    h.fight_record = "FIGHT";
    h.front_end.pause_open = true;
    testing::internal::CaptureStdout();
    // Runs one update past the report's own, which shows that the report goes out once and not
    // again at update 4.
    for (int i = 0; i < 4; ++i)
        h.update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "report: dev report at update 3: queued\n");
    EXPECT_EQ(h.queued(), (std::vector<QueuedNote>{{"DEV CHECK", "", "FIGHT"}}));
    EXPECT_EQ(h.front_end.report.screen, 0);
    h.update();
    EXPECT_EQ(h.front_end.report.screen, 2);
    // The fifth update opened the screen by itself, and from_pause follows pause_open, set above.
    EXPECT_TRUE(h.front_end.report.from_pause);
    h.update();
    // This was update 6. The crash comes at 7, with the note screen open, and is not repeated at
    // 8.
    EXPECT_EQ(h.crashes, 0);
    h.update();
    EXPECT_EQ(h.crashes, 1);
    h.update();
    EXPECT_EQ(h.crashes, 1);

    // Three seconds after another report the switch is refused just as SEND would be: the printed
    // line carries the refusal text and the queue holds only the other report.
    ReportHarness refused;
    refused.switches.report = 1;
    refused.queue_other_report();
    refused.advance_seconds(3.0);
    testing::internal::CaptureStdout();
    refused.update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("report: dev report at update 1: ") + kOverlayJustWent + "\n");
    EXPECT_EQ(refused.queued(), (std::vector<QueuedNote>{{"OTHER", "", ""}}));
}

TEST(ReportDevSwitches, ValuesAreBaseTenOrMinusOne)
{
    // A missing value gives -1. The base is fixed at ten, so 0300 is 300 and not octal 192.
    // Reading stops at the first character that is no digit, which makes 12x 12 and x 0.
    EXPECT_EQ(report_dev_switch_value(nullptr), -1);
    EXPECT_EQ(report_dev_switch_value("300"), 300);
    EXPECT_EQ(report_dev_switch_value("0300"), 300);
    EXPECT_EQ(report_dev_switch_value("12x"), 12);
    EXPECT_EQ(report_dev_switch_value("x"), 0);
    EXPECT_EQ(report_dev_switch_value("-5"), -5);
}

} // namespace
