#pragma once

// What audio_start sets going besides the mixer.
struct AudioStartOptions {
    bool open_device = true;
    bool stream_music = true; // the music reader thread
    bool paced = false;       // capture runs: the mix follows the updates, not the clock
};
