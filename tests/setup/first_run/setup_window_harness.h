#pragma once

#include <SDL3/SDL.h>

#include <string>
#include <vector>

#include "setup/first_run/setup_screen.h"
#include "setup/first_run/setup_window.h"

// A stand-in job the test moves by hand; a cancel stops a running one as the real job does.
struct FakeSetupJob {
    int state = kSetupWorkIdle;
    int progress = 0;
    std::string progress_text;
    SetupWorkFailure failure;
    std::vector<std::string> starts; // "data|cooked|path" per start
    int cancels = 0;

    SetupWork work();
};

// The setup window on the test display over a fake job, with its texts recorded.
class SetupWindowHarness {
public:
    explicit SetupWindowHarness(int width = 1280, int height = 960);
    ~SetupWindowHarness();
    SetupWindowHarness(const SetupWindowHarness&) = delete;
    SetupWindowHarness& operator=(const SetupWindowHarness&) = delete;

    bool started() const { return started_; }
    SetupScreen& screen() { return screen_; }
    FakeSetupJob& job() { return job_; }
    SetupOptions& options() { return options_; }
    // One frame with the texts of that frame only; false when the loop ended.
    bool frame();
    // Ends the window (once) and returns its result.
    int end();
    // Whether the last frame drew a text of this key.
    bool drew(const std::string& key) const;

    void push_key(SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE);
    void push_motion(float x, float y);
    void push_click(float x, float y, Uint8 button = SDL_BUTTON_LEFT);
    void push_pad(SDL_GamepadButton button);
    void push_drop(Uint32 type, const char* path = nullptr);

private:
    Uint32 window_id() const;

    FakeSetupJob job_;
    SetupOptions options_;
    SetupScreen screen_;
    bool started_ = false;
    bool ended_ = false;
};

// Whether SDL can open a window here (an X display is set).
bool setup_display_available();
