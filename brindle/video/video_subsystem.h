#pragma once

// Starts SDL's video, gamepad and events subsystems. A non-empty driver name is put in
// SDL_VIDEODRIVER first and stays there on success; on failure the variable gets its
// earlier value back (empty when it had none). False, told on stderr, on failure.
bool init_video_subsystem(const char* driver);
