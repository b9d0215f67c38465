#pragma once

// The framework's three audio gains, each 1.0 until the audio settings file or the
// settings keys change them. Only master and sfx scale the UI sounds.
struct AudioGains {
    float master_gain = 1.0f;
    float music_gain = 1.0f;
    float sfx_gain = 1.0f;
};
