/*
 * Runs the setup window's real start, frame and end functions over a fake job, and feeds it input
 * through SDL's own event queue. The push methods only queue an event; the window reacts in the
 * next frame(). A test therefore sets the job's state or pushes input, calls frame(), then looks
 * at the screen, the job and the recorded texts.
 */
#include "setup_window_harness.h"

#include <algorithm>
#include <cstdlib>

// The callbacks hold this object's address, so it must stay in place and outlive the SetupWork it
// returns.
SetupWork FakeSetupJob::work()
{
    SetupWork work;
    work.state = [this] { return state; };
    work.progress = [this] { return progress; };
    work.progress_text = [this] { return progress_text; };
    work.failure = [this] { return failure; };
    work.start = [this](const std::string& data_dir, const std::string& cooked_dir, const std::string& path) {
        starts.push_back(data_dir + "|" + cooked_dir + "|" + path);
        state = kSetupWorkOpening;
    };
    work.cancel = [this] {
        // Each request is counted, but only a running job changes to stopped.
        ++cancels;
        if (setup_work_running(state))
            state = kSetupWorkStopped;
    };
    return work;
}

bool setup_display_available()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// On an early return started_ stays false, and the tests check it before they use the window.
SetupWindowHarness::SetupWindowHarness(int width, int height)
{
    if (!setup_display_available() || !SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD))
        return;
    options_.data_dir = "/nonexistent/data";
    options_.cooked_dir = "/nonexistent/cooked";
    options_.window_width = width;
    options_.window_height = height;
    options_.version_label = "v1.2.3";
    screen_.job = job_.work();
    started_ = setup_start(screen_, options_);
    screen_.canvas.record_texts = true;
}

SetupWindowHarness::~SetupWindowHarness()
{
    // Does nothing when the test has already ended the window.
    end();
    SDL_Quit();
}

bool SetupWindowHarness::frame()
{
    screen_.canvas.drawn_texts.clear();
    return setup_frame(screen_);
}

int SetupWindowHarness::end()
{
    // -1 stands for a window that never started or has already ended.
    if (!started_ || ended_)
        return -1;
    ended_ = true;
    return setup_end(screen_);
}

bool SetupWindowHarness::drew(const std::string& key) const
{
    // The whole key must match, so a text drawn in another colour or layout doesn't count.
    const std::vector<SetupTextDraw>& texts = screen_.canvas.drawn_texts;
    return std::any_of(texts.begin(), texts.end(), [&key](const SetupTextDraw& d) { return d.key == key; });
}

Uint32 SetupWindowHarness::window_id() const
{
    return SDL_GetWindowID(screen_.window.get());
}

void SetupWindowHarness::push_key(SDL_Keycode key, SDL_Keymod mod)
{
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.windowID = window_id();
    event.key.key = key;
    event.key.mod = mod;
    event.key.down = true;
    SDL_PushEvent(&event);
}

void SetupWindowHarness::push_motion(float x, float y)
{
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_MOTION;
    event.motion.windowID = window_id();
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void SetupWindowHarness::push_click(float x, float y, Uint8 button)
{
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    event.button.windowID = window_id();
    event.button.button = button;
    event.button.down = true;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void SetupWindowHarness::push_pad(SDL_GamepadButton button)
{
    SDL_Event event{};
    event.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    event.gbutton.button = Uint8(button);
    event.gbutton.down = true;
    SDL_PushEvent(&event);
}

void SetupWindowHarness::push_drop(Uint32 type, const char* path)
{
    SDL_Event event{};
    event.type = type;
    event.drop.windowID = window_id();
    // The event keeps only the pointer, so the path must stay alive until the frame that handles
    // it.
    event.drop.data = path;
    SDL_PushEvent(&event);
}
