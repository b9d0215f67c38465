/*
 * Runs the setup window, from opening it to the result code that run_setup passes on. setup_start
 * must succeed first; setup_frame is then called until it returns false, and setup_end releases
 * everything and chooses between starting the game and closing. Within a frame, control goes from
 * events to actions on the job, then to the dialog's answer, the consent question and the drawing.
 * Keyboard, mouse and gamepad share one focus and end in the same few actions. SDL may answer a
 * dialog from another thread, so that answer passes through a result guarded by a mutex.
 */
#include "setup/first_run/setup_window.h"

#include <SDL3/SDL.h>
#include <SDL3/SDL_log.h>
#include <SDL3_image/SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "report/report_consent.h"
#include "setup/first_run/first_run_setup.h"
#include "setup/first_run/setup_screen.h"
#include "setup/first_run/setup_screen_layout.h"

namespace {

constexpr Uint32 kWindowFrameDelayMs = 16;
// Compared after the counter has gone up, so the drop is posted once frame 9 is drawn and handled
// in frame 10.
constexpr std::int32_t kWindowDropFrame = 10;

// Kept at namespace scope because SDL's file dialog returns at once and may still read the filters
// until its callback has run.
const SDL_DialogFileFilter kWindowFilters[] = {
    {"Xbox disc image (.iso)", "iso;xiso"},
    {"All files", "*"},
};

int window_job_state(const SetupScreen& screen)
{
    return screen.job.state ? screen.job.state() : kSetupWorkIdle;
}

// Only asks the job to stop: the state changes when the job sees the request, while the status
// line changes now.
void window_cancel(SetupScreen& screen)
{
    if (screen.job.cancel)
        screen.job.cancel();
    screen.status = "Stopped. Drag the disc in again whenever you like.";
}

void window_start_job(SetupScreen& screen, const std::string& path)
{
    // A drop during a run is ignored, and so is the empty path of a dialog without a choice.
    // Returning before the status is cleared also keeps a dialog's error message on the screen.
    if (setup_work_running(window_job_state(screen)) || path.empty())
        return;
    SDL_Log("setup: reading %s", path.c_str());
    screen.status.clear();
    if (screen.job.start)
        screen.job.start(screen.options.data_dir, screen.options.cooked_dir, path);
}

void window_move(SetupScreen& screen, int step)
{
    const int count = int(screen.buttons.size());
    // Adding count keeps the remainder from going negative: from button 0 of 3, a step of -1 gives
    // (0 - 1 + 3) % 3 = 2.
    if (count > 0)
        screen.focused = (screen.focused + step + count) % count;
}

// Clearing the flag lets setup_frame start counting towards the end of the window.
void window_answer(SetupScreen& screen, bool yes)
{
    set_report_consent(yes);
    screen.asking_consent = false;
}

// Undoes the innermost thing first: an open question is answered with no, a running job is
// cancelled, and only an idle window closes.
void window_back(SetupScreen& screen)
{
    if (screen.asking_consent)
        window_answer(screen, false);
    else if (setup_work_running(window_job_state(screen)))
        window_cancel(screen);
    else
        screen.quit = true;
}

void window_activate(SetupScreen& screen)
{
    // Covers an empty button list, where the focus of 0 points at nothing.
    if (screen.focused < 0 || screen.focused >= int(screen.buttons.size()))
        return;
    switch (screen.buttons[std::size_t(screen.focused)].action) {
    // Both dialogs return at once. The answer lands in screen.dialog, where window_collect_dialog
    // finds it in some later frame.
    case kSetupBrowse:
        SDL_ShowOpenFileDialog(on_setup_dialog_result, screen.dialog, screen.window.get(), kWindowFilters,
                               int(std::size(kWindowFilters)), nullptr, false);
        break;
    case kSetupFolder:
        SDL_ShowOpenFolderDialog(on_setup_dialog_result, screen.dialog, screen.window.get(), nullptr, false);
        break;
    case kSetupQuit:
        screen.quit = true;
        break;
    case kSetupCancel:
        window_cancel(screen);
        break;
    case kSetupYes:
        window_answer(screen, true);
        break;
    case kSetupNo:
        window_answer(screen, false);
        break;
    default:
        break;
    }
}

// The button under the point; -1 when none.
int window_button_at(const SetupScreen& screen, float x, float y)
{
    // Where buttons overlap, the first in the list wins.
    for (std::size_t i = 0; i < screen.buttons.size(); ++i) {
        if (setup_button_contains(screen.buttons[i], x, y))
            return int(i);
    }
    return -1;
}

void window_key(SetupScreen& screen, const SDL_KeyboardEvent& key)
{
    switch (key.key) {
    case SDLK_LEFT:
        window_move(screen, -1);
        break;
    case SDLK_RIGHT:
        window_move(screen, 1);
        break;
    case SDLK_TAB:
        window_move(screen, (key.mod & SDL_KMOD_SHIFT) != 0 ? -1 : 1);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        window_activate(screen);
        break;
    case SDLK_ESCAPE:
        window_back(screen);
        break;
    default:
        break;
    }
}

void window_pad_button(SetupScreen& screen, Uint8 button)
{
    switch (button) {
    case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
        window_move(screen, -1);
        break;
    case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
        window_move(screen, 1);
        break;
    case SDL_GAMEPAD_BUTTON_SOUTH:
        window_activate(screen);
        break;
    case SDL_GAMEPAD_BUTTON_EAST:
        window_back(screen);
        break;
    default:
        break;
    }
}

void window_event(SetupScreen& screen, const SDL_Event& event)
{
    switch (event.type) {
    case SDL_EVENT_QUIT:
        screen.quit = true;
        break;
    case SDL_EVENT_KEY_DOWN:
        window_key(screen, event.key);
        break;
    // Off the buttons the focus stays where it was, so keyboard and gamepad carry on from there.
    case SDL_EVENT_MOUSE_MOTION: {
        const int at = window_button_at(screen, event.motion.x, event.motion.y);
        if (at >= 0)
            screen.focused = at;
        break;
    }
    case SDL_EVENT_MOUSE_BUTTON_DOWN: {
        if (event.button.button != SDL_BUTTON_LEFT)
            break;
        const int at = window_button_at(screen, event.button.x, event.button.y);
        if (at >= 0) {
            // The focus moves first because window_activate acts on the focused button.
            screen.focused = at;
            window_activate(screen);
        }
        break;
    }
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        window_pad_button(screen, event.gbutton.button);
        break;
    case SDL_EVENT_GAMEPAD_ADDED:
        // SDL sends button events only for opened gamepads. The handle stays in pads until
        // setup_end clears the list.
        if (SDL_Gamepad* pad = SDL_OpenGamepad(event.gdevice.which))
            screen.pads.emplace_back(pad);
        break;
    case SDL_EVENT_DROP_BEGIN:
    case SDL_EVENT_DROP_POSITION:
        screen.drag_over = true;
        break;
    case SDL_EVENT_DROP_COMPLETE:
        screen.drag_over = false;
        break;
    // The drop ends the highlight by itself, without waiting for the drag's closing event.
    // window_start_job takes the path as a string of its own.
    case SDL_EVENT_DROP_FILE:
        screen.drag_over = false;
        if (event.drop.data != nullptr)
            window_start_job(screen, event.drop.data);
        break;
    default:
        break;
    }
}

// Polled once a frame: takes over the dialog's answer, if there is one, and leaves the shared
// result empty for the next dialog.
void window_collect_dialog(SetupScreen& screen)
{
    if (screen.dialog == nullptr)
        return;
    std::string path;
    {
        const std::lock_guard<std::mutex> lock(screen.dialog->mutex);
        if (!screen.dialog->answered)
            return;
        // Reset under the lock, so that one answer is handled once.
        screen.dialog->answered = false;
        if (!screen.dialog->error.empty()) {
            screen.status = "No file browser could open here (" + screen.dialog->error +
                            "). Drag the image or folder onto the window instead.";
            screen.dialog->error.clear();
        }
        // The swap hands the empty local string back, so no old path can turn up with a later
        // answer.
        path.swap(screen.dialog->path);
    }
    // Started outside the lock: a start waits for the previous run's thread.
    window_start_job(screen, path);
}

void window_rebuild_buttons(SetupScreen& screen)
{
    std::vector<SetupButton> buttons = setup_buttons_for(window_job_state(screen), screen.asking_consent);
    // The focus survives the rebuild in every frame and goes back to the first button only when
    // the count changes. Equal counts keep the old index valid.
    if (buttons.size() != screen.buttons.size())
        screen.focused = 0;
    screen.buttons = std::move(buttons);
}

// Sends the developer's path through the event queue, so it takes the same way through
// window_event as a real drop.
void window_push_drop(SetupScreen& screen)
{
    SDL_Event event{};
    event.type = SDL_EVENT_DROP_FILE;
    event.drop.windowID = SDL_GetWindowID(screen.window.get());
    event.drop.data = setup_drop_path().c_str();
    SDL_PushEvent(&event);
}

} // namespace

// Keeps the folder with its slash and replaces the file name: "shots/a.png" at frame 12 gives
// "shots/setup_12.png". Without a slash the picture goes to the working directory.
std::string setup_shot_name(const std::string& capture_path, std::int32_t frame)
{
    const std::size_t slash = capture_path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : capture_path.substr(0, slash + 1);
    return folder + "setup_" + std::to_string(frame) + ".png";
}

void save_setup_shot(SetupScreen& screen, const SetupOptions& options, std::int32_t frame)
{
    const std::string name = setup_shot_name(options.capture_path, frame);
    // The whole target, letterbox included: with the logical presentation on, a read covers
    // only the logical area.
    SDL_Renderer* renderer = screen.renderer.get();
    int logical_w = 0;
    int logical_h = 0;
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_DISABLED;
    SDL_GetRenderLogicalPresentation(renderer, &logical_w, &logical_h, &mode);
    SDL_SetRenderLogicalPresentation(renderer, 0, 0, SDL_LOGICAL_PRESENTATION_DISABLED);
    const SetupSurfaceHandle surface(SDL_RenderReadPixels(renderer, nullptr));
    // Put back before anything else is drawn or converted: the layout and the mouse coordinates
    // both count in logical units.
    SDL_SetRenderLogicalPresentation(renderer, logical_w, logical_h, mode);
    if (surface && IMG_SavePNG(surface.get(), name.c_str()))
        std::printf("setup: wrote %s\n", name.c_str());
}

// On failure everything opened so far is released here, because run_setup returns without calling
// setup_end.
bool setup_start(SetupScreen& screen, const SetupOptions& options)
{
    screen.options = options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!SDL_CreateWindowAndRenderer("Quarrytide", options.window_width, options.window_height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY, &window,
                                     &renderer)) {
        SDL_Log("setup: %s", SDL_GetError());
        return false;
    }
    screen.window.reset(window);
    screen.renderer.reset(renderer);
    // Scales the fixed layout to a window of any size, with bars where the shape differs.
    SDL_SetRenderLogicalPresentation(renderer, int(kSetupLogicalWidth), int(kSetupLogicalHeight),
                                     SDL_LOGICAL_PRESENTATION_LETTERBOX);
    SDL_SetRenderVSync(renderer, 1);

    const char* base = SDL_GetBasePath();
    // SDL's base path ends with a separator, so the folder is appended directly; without a base
    // path it's relative to the working directory.
    const std::string folder = std::string(base != nullptr ? base : "") + "assets/fonts";
    std::string error;
    if (!open_setup_font(screen.canvas, renderer, folder, error)) {
        SDL_Log("setup: %s", error.c_str());
        const std::string text = "Quarrytide couldn't start its setup: " + error +
                                 "\n\nIts files may be incomplete; unpack the download again.";
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quarrytide", text.c_str(), window);
        // Taken down in reverse: the canvas draws through the renderer, and the renderer belongs
        // to the window. The message box comes before, while its parent window still exists.
        close_setup_canvas(screen.canvas);
        screen.renderer.reset();
        screen.window.reset();
        return false;
    }
    SDL_Log("setup: no game data in %s yet; the first-run screen asks for the disc",
            options.data_dir.c_str());
    screen.switches = read_setup_switches();
    // Copied now, so that the string already holds the path when window_push_drop points an event
    // at it.
    setup_drop_path() = screen.switches.drop_path;
    // A result set by the caller beforehand is kept.
    if (screen.dialog == nullptr)
        screen.dialog = &setup_dialog_result();
    return true;
}

// Returns false when the window should end. A quit request is acted on only after the frame has
// been drawn, while the end of the ready wait returns before drawing.
bool setup_frame(SetupScreen& screen)
{
    const std::int32_t frame = screen.frame;
    if (frame == screen.switches.cancel_frame && setup_work_running(window_job_state(screen)))
        window_cancel(screen);
    // Before the events, so that clicks and keys meet buttons that fit the job's current state.
    window_rebuild_buttons(screen);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Turns window positions into the logical units in which the buttons are laid out.
        SDL_ConvertEventToRenderCoordinates(screen.renderer.get(), &event);
        window_event(screen, event);
    }
    window_collect_dialog(screen);

    // Read after the events and the dialog, either of which may just have started or cancelled the
    // job.
    const int state = window_job_state(screen);
    // Asked only before the ready count starts. In the frame that brings the answer the count is
    // still 0 and this test runs again, so should_ask_report_consent must say no once
    // set_report_consent has been called. The matching buttons come with the next frame's rebuild.
    if (state == kSetupWorkDone && screen.frames_since_done == 0 && !screen.asking_consent &&
        should_ask_report_consent()) {
        screen.asking_consent = true;
        screen.focused = 0;
    }
    // The count stands still while the question is open. Afterwards the ready panel is drawn for
    // kSetupReadyFrames frames, and the next call ends the loop.
    if (state == kSetupWorkDone && !screen.asking_consent) {
        ++screen.frames_since_done;
        if (screen.frames_since_done > kSetupReadyFrames)
            return false;
    }

    SDL_Renderer* renderer = screen.renderer.get();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    layout_setup_screen(screen);
    // Before the present, since the back buffer's content can't be relied on after it.
    if (std::find(screen.switches.shot_frames.begin(), screen.switches.shot_frames.end(), frame) !=
        screen.switches.shot_frames.end())
        save_setup_shot(screen, screen.options, frame);
    SDL_RenderPresent(renderer);

    // Keeps the loop to about 60 frames a second even where vertical sync doesn't take effect.
    SDL_Delay(kWindowFrameDelayMs);
    if (frame == screen.switches.quit_frame) {
        // Marks the end as a quit, so that setup_end doesn't go on to the game even with the data
        // ready.
        screen.quit = true;
        return false;
    }
    ++screen.frame;
    if (screen.quit)
        return false;
    if (screen.frame == kWindowDropFrame && !setup_drop_path().empty())
        window_push_drop(screen);
    return true;
}

// The cancel goes first, whatever the job's state, which gives it the time of the teardown to stop
// before run_setup waits for it.
int setup_end(SetupScreen& screen)
{
    if (screen.job.cancel)
        screen.job.cancel();
    screen.pads.clear();
    close_setup_canvas(screen.canvas);
    screen.renderer.reset();
    screen.window.reset();
    // Looks for the data itself instead of trusting the job's state, and a quit request wins even
    // when the data is there.
    if (!screen.quit && game_data_present(screen.options.data_dir)) {
        SDL_Log("setup: %s", "data ready, starting the game");
        return kSetupDataReady;
    }
    SDL_Log("setup: %s", "quit");
    return kSetupClosed;
}
