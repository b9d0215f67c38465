#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setup/first_run/setup_button.h"
#include "setup/first_run/setup_canvas.h"
#include "setup/first_run/setup_dialog.h"
#include "setup/first_run/setup_handles.h"
#include "setup/first_run/setup_options.h"
#include "setup/first_run/setup_switches.h"
#include "setup/first_run/setup_work.h"

// The setup window's whole state for one run of the window.
struct SetupScreen {
    SetupWindowHandle window;
    SetupRendererHandle renderer;
    SetupCanvas canvas;
    SetupWork job;
    SetupDialogResult* dialog = nullptr;
    std::vector<SetupButton> buttons; // rebuilt at the start of every frame
    std::int32_t focused = 0;
    bool drag_over = false;
    std::string status; // the line under the panel
    std::int32_t frames_since_done = 0;
    bool asking_consent = false;

    // The loop's own state.
    SetupOptions options;
    SetupSwitches switches;
    std::int32_t frame = 0;
    bool quit = false; // a quit request, kept until the frame ends
    std::vector<SetupGamepadHandle> pads;
};
