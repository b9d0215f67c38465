#pragma once

// What audio_start sets going besides the mixer.
struct AudioStartOptions {
    bool open_device = true;
    bool stream_music = true; // the music reader thread
};
