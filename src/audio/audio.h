#pragma once

#include <cstdint>
#include <memory>

struct LaunchOptions;

// The game's sound engine; every user accepts a null one (the game then runs silent).
struct Audio {
    bool device_open = false;
    bool music_reader = false;
    // The mix gains, each 0..1.
    float master_level = 1.0f;
    float music_level = 1.0f;
    float effects_level = 1.0f;
    bool muted_slots[8] = {};   // cues of a muted bank slot are refused
    std::int64_t step = 0;      // the fight's step, for sound trace lines
    bool cue_place_set = false; // where placed 2D cues are heard, when set
    float cue_place[3] = {};
    struct Listener {
        float position[3] = {};
        float forward[3] = {0.0f, 0.0f, 1.0f};
        float up[3] = {0.0f, 1.0f, 0.0f};
        bool queued = false; // a listener command waits for the mixer
    } listener;
};

// out holds the new Audio, or null when SDL audio can't start ("audio: SDL audio: %s" is
// logged). open_device opens the sound device and watches device changes; start_music
// starts the music reader thread.
void audio_start(std::unique_ptr<Audio>& out, const LaunchOptions& options, bool open_device,
                 bool start_music);
// Stops and frees an Audio; null is accepted.
void audio_stop(std::unique_ptr<Audio> audio);
// Sets a sound bank slot's (0..7) muted flag.
void audio_mute_bank_slot(Audio& audio, int slot, bool muted);
// The fight's step count, kept for sound trace lines.
void audio_set_step(Audio& audio, std::int64_t step);
// Where 2D cues started with the placed flag are heard; null clears the place.
void audio_set_2d_cue_place(Audio& audio, const float* position);
// Stops every playing voice.
void audio_stop_all(Audio& audio);
// Once per frame on the game thread: frees what the mixer retired, re-checks the device.
void audio_update(Audio& audio);
// Keeps the three mix gains, each clamped to 0..1, for the mixer.
void audio_set_mix_levels(Audio& audio, float master, float music, float effects);
