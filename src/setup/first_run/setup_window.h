#pragma once

#include <cstdint>
#include <string>

#include "setup/first_run/setup_options.h"

class PackCook;
struct SetupScreen;

// Frames the window stays on the ready screen before it hands over to the game.
inline constexpr std::int32_t kSetupReadyFrames = 45;

// Opens the window and its fonts, logs the start and reads the developer switches; the caller
// has filled screen.job. False when the window, the renderer or the fonts could not open (it
// said why); the screen then holds nothing to end.
bool setup_start(SetupScreen& screen, const SetupOptions& options);
// One frame: input, the dialog's answer, the ready count, drawing. False when the loop ends.
bool setup_frame(SetupScreen& screen);
// Cancels the job, closes the window and says how setup ended: kSetupDataReady or kSetupClosed.
int setup_end(SetupScreen& screen);
// The developer screenshot of the drawn frame, beside the capture path as "setup_<frame>.png".
void save_setup_shot(SetupScreen& screen, const SetupOptions& options, std::int32_t frame);
// The screenshot's file name for the capture path and frame.
std::string setup_shot_name(const std::string& capture_path, std::int32_t frame);

// The first-run setup window over the setup job, whose cook is the given one: kSetupDataReady
// when the data is ready, kSetupClosed when setup ended without it (the user quit, or the job
// ended without the manifest), kSetupFailed when the window, its renderer or its fonts could
// not open.
int run_setup(const SetupOptions& options, PackCook& cook);
