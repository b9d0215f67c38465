// The setup window's frames on the test display, over a stand-in job moved by hand.
#include "setup/first_run/setup_window.h"

#include <gtest/gtest.h>

#include <string>

#include "setup/first_run/first_run_setup.h"
#include "setup/first_run/setup_dialog.h"
#include "setup_window_harness.h"
#include "support/test_support.h"

// A macro, because GTEST_SKIP and ASSERT_TRUE return from the function they stand in, and that has
// to be the test itself. Without a display the test is skipped; with one, a window that fails to
// start is a failure. It expands to two statements, the last one closed by the caller's semicolon.
#define QT_NEED_WINDOW(harness)                                                                              \
    if (!setup_display_available())                                                                          \
        GTEST_SKIP() << "no X display";                                                                      \
    ASSERT_TRUE((harness).started())

namespace {

// Joins the labels in order with a semicolon after each, so one comparison checks which buttons
// there are, how many and in what order.
std::string actions_of(const SetupScreen& screen)
{
    std::string text;
    for (const SetupButton& button : screen.buttons)
        text += std::string(button.label) + ";";
    return text;
}

const char* const kStoppedText = "Stopped. Drag the disc in again whenever you like.";

} // namespace

// Focus returns to the first button when the number of buttons changes, and stays where it is when
// the number is the same.
TEST(SetupWindow, ButtonsFollowTheStateAndFocusResets)
{
    SetupWindowHarness h;
    QT_NEED_WINDOW(h);
    SetupScreen& s = h.screen();
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(actions_of(s), "BROWSE...;FOLDER...;QUIT;");
    // Three buttons 260 wide with gaps of 34 take 848, which centred in 1280 starts at 216; the
    // second is at 216 + 260 + 34 = 510.
    EXPECT_EQ(s.buttons[1].x, 510.0f);
    EXPECT_EQ(s.buttons[2].y, 664.0f);
    EXPECT_EQ(s.buttons[2].width, 260.0f);
    EXPECT_EQ(s.buttons[2].height, 66.0f);
    // Both presses wait in the queue and are handled in one frame: 0 to 1 to 2.
    h.push_key(SDLK_RIGHT);
    h.push_key(SDLK_RIGHT);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(s.focused, 2);

    const int states[] = {kSetupWorkOpening, kSetupWorkReading, kSetupWorkPreparing};
    // The first pass goes from three buttons to one, which takes the focus from 2 back to 0.
    for (int state : states) {
        h.job().state = state;
        ASSERT_TRUE(h.frame());
        EXPECT_EQ(actions_of(s), "CANCEL;") << state;
        EXPECT_EQ(s.focused, 0);
    }
    h.job().state = kSetupWorkFailed;
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(actions_of(s), "BROWSE...;FOLDER...;QUIT;");
    // Left from the first button wraps to the last, which gives the next check a focus other than
    // 0 to keep.
    h.push_key(SDLK_LEFT);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(s.focused, 2);
    // The same count keeps the focus: stopped shows the same three.
    h.job().state = kSetupWorkStopped;
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(s.focused, 2);
    s.asking_consent = true;
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(actions_of(s), "YES;NO;");
    // The pair runs from 362 to 658 + 260 = 918, centred on 640.
    EXPECT_EQ(s.buttons[0].x, 362.0f);
    EXPECT_EQ(s.buttons[1].x, 658.0f);
    EXPECT_EQ(s.focused, 0);
}

TEST(SetupWindow, KeysMoveAndWrap)
{
    SetupWindowHarness h;
    QT_NEED_WINDOW(h);
    SetupScreen& s = h.screen();
    ASSERT_TRUE(h.frame());
    struct Step {
        SDL_Keycode key;
        SDL_Keymod mod;
        int focused;
    };
    // Each step starts from the focus the one before it left. Tab goes forward and wraps, either
    // Shift turns it round, A and Up do nothing, and Ctrl doesn't stop Right from moving.
    const Step steps[] = {
        {SDLK_LEFT, SDL_KMOD_NONE, 2},   {SDLK_RIGHT, SDL_KMOD_NONE, 0}, {SDLK_TAB, SDL_KMOD_NONE, 1},
        {SDLK_TAB, SDL_KMOD_NONE, 2},    {SDLK_TAB, SDL_KMOD_NONE, 0},   {SDLK_TAB, SDL_KMOD_LSHIFT, 2},
        {SDLK_TAB, SDL_KMOD_RSHIFT, 1},  {SDLK_A, SDL_KMOD_NONE, 1},     {SDLK_UP, SDL_KMOD_NONE, 1},
        {SDLK_RIGHT, SDL_KMOD_LCTRL, 2},
    };
    for (const Step& step : steps) {
        h.push_key(step.key, step.mod);
        ASSERT_TRUE(h.frame());
        EXPECT_EQ(s.focused, step.focused) << SDL_GetKeyName(step.key) << " " << step.mod;
    }
    // With no buttons a move changes nothing.
    h.job().state = kSetupWorkDone;
    // Going from three buttons to none has already put the focus back to 0 before the key arrives.
    ASSERT_TRUE(h.frame());
    h.push_key(SDLK_RIGHT);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(s.focused, 0);
}

TEST(SetupWindow, PointerOnButtonEdges)
{
    SetupWindowHarness h;
    QT_NEED_WINDOW(h);
    SetupScreen& s = h.screen();
    ASSERT_TRUE(h.frame());
    struct Point {
        float x, y;
        int focused;
    };
    // A button's edges belong to it: BROWSE ends at 216 + 260 = 476 and 664 + 66 = 730, and that
    // point still hits. A miss keeps the earlier focus, so the order of the points matters.
    const Point points[] = {
        {510.0f, 664.0f, 1}, // FOLDER's top-left corner
        {100.0f, 100.0f, 1}, // outside every button: no change
        {476.0f, 730.0f, 0}, // BROWSE's bottom-right corner
        {477.0f, 700.0f, 0}, // just right of BROWSE
        {804.0f, 663.9f, 0}, // just above QUIT
        {1064.0f, 700.0f, 2},
    };
    for (const Point& p : points) {
        h.push_motion(p.x, p.y);
        ASSERT_TRUE(h.frame());
        EXPECT_EQ(s.focused, p.focused) << p.x << "," << p.y;
    }
    // Only the left button activates; a click outside does nothing.
    h.push_click(900.0f, 700.0f, SDL_BUTTON_RIGHT);
    // Together the two clicks cover the wrong button on QUIT and the left button beside it. Had
    // either activated QUIT, the next frame would return false.
    h.push_click(1100.0f, 700.0f);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(s.focused, 2);
    h.job().state = kSetupWorkReading;
    // This frame puts CANCEL on screen before the click is sent.
    ASSERT_TRUE(h.frame());
    h.push_click(770.0f, 730.0f); // CANCEL's corner
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(h.job().cancels, 1);
    EXPECT_EQ(s.status, kStoppedText);
    // A left click on QUIT's corner focuses and activates it.
    h.push_click(1064.0f, 664.0f);
    // The frame that handles QUIT returns false, which is how the loop learns to end.
    EXPECT_FALSE(h.frame());
    EXPECT_EQ(s.focused, 2);
    EXPECT_TRUE(s.quit);
}

TEST(SetupWindow, PadButtons)
{
    SetupWindowHarness h;
    QT_NEED_WINDOW(h);
    SetupScreen& s = h.screen();
    ASSERT_TRUE(h.frame());
    // From the first button, left wraps to the last, as with the keys.
    h.push_pad(SDL_GAMEPAD_BUTTON_DPAD_LEFT);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(s.focused, 2);
    // Only the first of these three moves the focus, from 2 round to 0; up and North have no
    // effect here.
    h.push_pad(SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
    h.push_pad(SDL_GAMEPAD_BUTTON_DPAD_UP);
    h.push_pad(SDL_GAMEPAD_BUTTON_NORTH);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(s.focused, 0);
    // East while working cancels; South on CANCEL cancels too.
    h.job().state = kSetupWorkReading;
    ASSERT_TRUE(h.frame());
    h.push_pad(SDL_GAMEPAD_BUTTON_EAST);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(h.job().cancels, 1);
    EXPECT_EQ(h.job().state, kSetupWorkStopped);
    // The job is set running again by hand, as the cancel above stopped it. South then presses the
    // only button, CANCEL.
    h.job().state = kSetupWorkPreparing;
    ASSERT_TRUE(h.frame());
    h.push_pad(SDL_GAMEPAD_BUTTON_SOUTH);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(h.job().cancels, 2);
    // East on the drop zone quits; South on QUIT would too.
    h.push_pad(SDL_GAMEPAD_BUTTON_EAST);
    EXPECT_FALSE(h.frame());
    // Quitting without finished data gives the closed result.
    EXPECT_EQ(h.end(), kSetupClosed);
}

// Escape has two meanings: it cancels a running job and keeps the window open, but quits when no
// job is running.
TEST(SetupWindow, EscapeIsBack)
{
    SetupWindowHarness h;
    QT_NEED_WINDOW(h);
    SetupScreen& s = h.screen();
    h.job().state = kSetupWorkOpening;
    ASSERT_TRUE(h.frame());
    h.push_key(SDLK_ESCAPE);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(h.job().cancels, 1);
    EXPECT_EQ(s.status, kStoppedText);
    // Ready frames: Escape quits.
    h.job().state = kSetupWorkDone;
    ASSERT_TRUE(h.frame());
    h.push_key(SDLK_ESCAPE);
    EXPECT_FALSE(h.frame());
    EXPECT_TRUE(s.quit);
}

TEST(SetupWindow, DropsWhileRunningAreIgnored)
{
    SetupWindowHarness h;
    QT_NEED_WINDOW(h);
    SetupScreen& s = h.screen();
    h.job().state = kSetupWorkReading;
    // The drag highlight follows the drag events even while a job runs; only the dropped file
    // itself is ignored.
    h.push_drop(SDL_EVENT_DROP_BEGIN);
    ASSERT_TRUE(h.frame());
    EXPECT_TRUE(s.drag_over);
    h.push_drop(SDL_EVENT_DROP_FILE, "/discs/game.iso");
    ASSERT_TRUE(h.frame());
    EXPECT_FALSE(s.drag_over);
    EXPECT_TRUE(h.job().starts.empty());

    // Done (ready frames): a drop starts a new run with the window's folders.
    h.job().state = kSetupWorkDone;
    ASSERT_TRUE(h.frame());
    // A leftover text, to show that starting a run clears the status line.
    s.status = "old";
    h.push_drop(SDL_EVENT_DROP_POSITION);
    ASSERT_TRUE(h.frame());
    EXPECT_TRUE(s.drag_over);
    // The end of a drag clears the highlight even when no file came with it.
    h.push_drop(SDL_EVENT_DROP_COMPLETE);
    ASSERT_TRUE(h.frame());
    EXPECT_FALSE(s.drag_over);
    h.push_drop(SDL_EVENT_DROP_FILE, "/discs/game.iso");
    ASSERT_TRUE(h.frame());
    ASSERT_EQ(h.job().starts.size(), 1u);
    // The folders are the ones the harness set in its options, and the path is the dropped one.
    EXPECT_EQ(h.job().starts[0], "/nonexistent/data|/nonexistent/cooked|/discs/game.iso");
    EXPECT_EQ(s.status, "");
    // A drop without a path starts nothing.
    h.job().state = kSetupWorkIdle;
    h.push_drop(SDL_EVENT_DROP_FILE, nullptr);
    h.push_drop(SDL_EVENT_DROP_FILE, "");
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(h.job().starts.size(), 1u);
}

// Calls the dialog's callback directly, as SDL would, so each kind of answer can be tested without
// a real dialog. The callback only stores the answer; the next frame takes it and clears it.
TEST(SetupWindow, DialogAnswers)
{
    SetupWindowHarness h;
    QT_NEED_WINDOW(h);
    SetupScreen& s = h.screen();
    // The screen points at one shared result object, so an answer left in it could reach a later
    // frame.
    ASSERT_EQ(s.dialog, &setup_dialog_result());
    ASSERT_TRUE(h.frame());
    s.status = "kept";
    // Cancelled: an empty list.
    const char* const empty[] = {nullptr};
    // SDL ends the list with a null entry, so a list with nothing before it means the user
    // cancelled. A null list, used further down, means the dialog failed.
    on_setup_dialog_result(s.dialog, empty, -1);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(s.status, "kept");
    EXPECT_TRUE(h.job().starts.empty());
    EXPECT_FALSE(s.dialog->answered);

    // Only the first path is used.
    const char* const chosen[] = {"/discs/folder", "/discs/other", nullptr};
    on_setup_dialog_result(s.dialog, chosen, 0);
    ASSERT_TRUE(h.frame());
    ASSERT_EQ(h.job().starts.size(), 1u);
    EXPECT_EQ(h.job().starts[0], "/nonexistent/data|/nonexistent/cooked|/discs/folder");
    EXPECT_EQ(s.status, "");

    // While the job runs the answer is dropped, and not kept for later.
    on_setup_dialog_result(s.dialog, chosen, 0);
    // The start above moved the fake job to its opening state, so it counts as running here.
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(h.job().starts.size(), 1u);
    EXPECT_TRUE(s.dialog->path.empty());
    h.job().state = kSetupWorkStopped;
    // With the job stopped, a kept answer would now start a second run.
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(h.job().starts.size(), 1u);

    // A failed dialog: its error in the status line, once.
    SDL_SetError("%s", "no portal");
    on_setup_dialog_result(s.dialog, nullptr, -1);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(s.status,
              "No file browser could open here (no portal). Drag the image or folder onto the window "
              "instead.");
    EXPECT_TRUE(s.dialog->error.empty());
    EXPECT_TRUE(h.drew("4/b0bad6ff/0/900/" + s.status));
}

// This machine has neither a desktop portal nor zenity: the real dialogs fail, and say so.
TEST(SetupWindow, DialogFailingHere)
{
    SetupWindowHarness h;
    QT_NEED_WINDOW(h);
    SetupScreen& s = h.screen();
    // The first pass opens BROWSE... with Return and the second FOLDER... with Space, so both keys
    // and both buttons are covered.
    for (const SDL_Keycode key : {SDLK_RETURN, SDLK_SPACE}) {
        // Otherwise the second pass would take the first one's message for its own.
        s.status.clear();
        ASSERT_TRUE(h.frame());
        h.push_key(key); // BROWSE..., then FOLDER...
        bool said = false;
        // The answer may come some frames later, so this waits for a status text, for at most 300
        // frames.
        for (int i = 0; i < 300 && !said; ++i) {
            ASSERT_TRUE(h.frame());
            said = !s.status.empty();
        }
        // rfind with position 0 tests only the start of the text. SDL's own error text stands
        // between the two checked parts and can differ.
        EXPECT_EQ(s.status.rfind("No file browser could open here (", 0), 0u) << s.status;
        EXPECT_NE(s.status.find("). Drag the image or folder onto the window instead."), std::string::npos);
        EXPECT_TRUE(h.job().starts.empty());
        EXPECT_EQ(actions_of(s), "BROWSE...;FOLDER...;QUIT;");
        // Moves the focus to FOLDER... for the second pass.
        s.focused = 1;
    }
}

// The quit event comes first in the queue, yet the events behind it are still handled in that
// frame: the focus moves from 0 to 1 and the drop starts a job.
TEST(SetupWindow, QuitAndActionInOneFrame)
{
    SetupWindowHarness h;
    QT_NEED_WINDOW(h);
    ASSERT_TRUE(h.frame());
    SDL_Event quit{};
    quit.type = SDL_EVENT_QUIT;
    SDL_PushEvent(&quit);
    h.push_key(SDLK_RIGHT);
    h.push_drop(SDL_EVENT_DROP_FILE, "/discs/game.iso");
    EXPECT_FALSE(h.frame());
    EXPECT_EQ(h.screen().focused, 1);
    EXPECT_EQ(h.job().starts.size(), 1u); // the action ran, the loop still ends
    EXPECT_EQ(h.end(), kSetupClosed);
}

TEST(SetupWindow, ExactlyFortyFiveReadyFrames)
{
    // Both passes end in the same way and differ only in whether the data folder holds a manifest,
    // which decides the result of end().
    for (const bool data : {false, true}) {
        qt_test::TempDir dir;
        if (data)
            qt_test::write_file(dir / "manifest.sexp", "(manifest)\n");
        SetupWindowHarness h;
        QT_NEED_WINDOW(h);
        // Set after the window has started, in place of the harness's folder.
        h.screen().options.data_dir = dir.path().string();
        h.job().state = kSetupWorkDone;
        int drawn = 0;
        while (h.frame())
            ++drawn;
        EXPECT_EQ(drawn, kSetupReadyFrames);
        // The frame that returns false is counted here too but not in drawn, hence one more.
        EXPECT_EQ(h.screen().frames_since_done, kSetupReadyFrames + 1);
        // The loop ended by its own count, not because the user quit.
        EXPECT_FALSE(h.screen().quit);
        EXPECT_FALSE(h.screen().asking_consent); // no report store here
        EXPECT_EQ(h.end(), data ? kSetupDataReady : kSetupClosed);
    }
}

TEST(SetupWindow, PanelsByState)
{
    SetupWindowHarness h;
    QT_NEED_WINDOW(h);
    SetupScreen& s = h.screen();
    ASSERT_TRUE(h.frame());
    const std::string drop =
        "1/ffffffff/0/760/Drag your Gravel Storm disc image (ISO) or game folder onto this window";
    EXPECT_TRUE(h.drew(drop));
    EXPECT_TRUE(h.drew("0/ffffffff/1/0/SETUP"));
    EXPECT_TRUE(h.drew("4/b0bad6ff/-1/0/Nothing is uploaded: your copy stays on this computer."));
    EXPECT_TRUE(h.drew("4/b0bad6ff/1/0/v1.2.3"));
    EXPECT_TRUE(h.drew("4/ffffffff/1/0/First run: Quarrytide needs your own copy of Gravel Storm"));
    // The second field is the colour as hex red, green, blue and alpha. The focused label is
    // black, and the plain one below is fcc400, which is 252, 196, 0, the accent colour.
    EXPECT_TRUE(h.drew("3/000000ff/0/0/BROWSE...")); // focused
    EXPECT_TRUE(h.drew("3/fcc400ff/0/0/QUIT"));

    struct Case {
        int progress;
        const char* percent;
    };
    // Progress is in thousandths and the percent is rounded down: 999 shows 99%, so 100% appears
    // only at 1000, and 5 shows 0%.
    const Case cases[] = {{1000, "100%"}, {999, "99%"}, {5, "0%"}, {0, "0%"}};
    h.job().state = kSetupWorkReading;
    h.job().progress_text = "Reading the disc...";
    for (const Case& c : cases) {
        h.job().progress = c.progress;
        ASSERT_TRUE(h.frame());
        EXPECT_TRUE(h.drew(std::string("1/fcc400ff/0/0/") + c.percent)) << c.progress;
        EXPECT_TRUE(h.drew("1/ffffffff/0/0/Setting up"));
        EXPECT_TRUE(h.drew("2/b0bad6ff/0/0/Reading the disc..."));
        EXPECT_TRUE(h.drew("4/b0bad6ff/0/0/This takes about a minute. It happens only once."));
        EXPECT_FALSE(h.drew(drop));
    }
    h.job().state = kSetupWorkDone;
    ASSERT_TRUE(h.frame());
    EXPECT_TRUE(h.drew("1/ffffffff/0/0/Ready. Starting the game..."));

    h.job().state = kSetupWorkFailed;
    // The first text is the headline and the second the detail under it.
    h.job().failure = {"The image is damaged", ""};
    ASSERT_TRUE(h.frame());
    EXPECT_TRUE(h.drew("1/fcc400ff/0/0/The image is damaged"));
    EXPECT_TRUE(h.drew("4/b0bad6ff/0/0/Drag another image or folder onto this window, or browse for one."));
    // The detail line sits at y 350. An empty text has no wording to search for, so the check goes
    // by position.
    for (const SetupTextDraw& text : s.canvas.drawn_texts)
        EXPECT_NE(text.y, 350.0f) << "an empty detail draws nothing: " << text.key;
    h.job().failure.detail = "Some of the game's files couldn't be read.";
    ASSERT_TRUE(h.frame());
    EXPECT_TRUE(h.drew("2/ffffffff/0/800/Some of the game's files couldn't be read."));

    // The question wins over any state: a run started meanwhile keeps it on screen.
    s.asking_consent = true;
    // Finished, running and failed states each have a panel and buttons of their own, and the
    // question replaces them all.
    for (int state : {kSetupWorkDone, kSetupWorkOpening, kSetupWorkFailed}) {
        h.job().state = state;
        ASSERT_TRUE(h.frame());
        EXPECT_TRUE(h.drew("1/ffffffff/0/0/Ready. One question first:")) << state;
        EXPECT_TRUE(h.drew("1/fcc400ff/0/800/Send crash reports to help fix bugs?"));
        EXPECT_FALSE(h.drew("1/ffffffff/0/0/Setting up"));
        EXPECT_EQ(actions_of(s), "YES;NO;");
    }
}

TEST(SetupWindow, VersionLabel)
{
    // The text after the first space follows the v. With no space the whole text is kept, and with
    // nothing after the space only the v remains.
    EXPECT_EQ(setup_version_label("Quarrytide 0.2.0 2026-11-13 98a98c7"), "v0.2.0 2026-11-13 98a98c7");
    EXPECT_EQ(setup_version_label("Quarrytide"), "vQuarrytide");
    EXPECT_EQ(setup_version_label(""), "v");
    EXPECT_EQ(setup_version_label("Quarrytide "), "v");
}

TEST(SetupWindow, ShotNames)
{
    // Only the folder of the capture path is kept; its file name gives way to setup_ and the frame
    // number. A path without a folder gives a bare name.
    EXPECT_EQ(setup_shot_name("out/shots/frame.png", 3), "out/shots/setup_3.png");
    EXPECT_EQ(setup_shot_name("frame.png", 10), "setup_10.png");
    EXPECT_EQ(setup_shot_name("", 20), "setup_20.png");
    EXPECT_EQ(setup_shot_name("/", 0), "/setup_0.png");
}

TEST(SetupWindow, CancelAndQuitFrames)
{
    SetupWindowHarness h;
    QT_NEED_WINDOW(h);
    SetupScreen& s = h.screen();
    // Frames are numbered from 0, so cancel frame 2 acts in the third call.
    s.switches.cancel_frame = 2;
    s.switches.quit_frame = 4;
    h.job().state = kSetupWorkReading;
    ASSERT_TRUE(h.frame()); // 0
    ASSERT_TRUE(h.frame()); // 1
    EXPECT_EQ(h.job().cancels, 0);
    ASSERT_TRUE(h.frame()); // 2: cancelled at its start, drawn as the drop zone
    EXPECT_EQ(h.job().cancels, 1);
    EXPECT_EQ(s.status, kStoppedText);
    EXPECT_EQ(actions_of(s), "BROWSE...;FOLDER...;QUIT;");
    ASSERT_TRUE(h.frame());  // 3
    EXPECT_FALSE(h.frame()); // 4: drawn, then the loop ends as a quit
    EXPECT_TRUE(s.quit);
    // Five calls were made, numbered 0 to 4, and the number stays at that of the ending frame.
    EXPECT_EQ(s.frame, 4);
    EXPECT_EQ(h.end(), kSetupClosed);
}

#undef QT_NEED_WINDOW
