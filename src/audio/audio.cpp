#include "audio/audio.h"

#include <SDL3/SDL_init.h>
#include <SDL3/SDL_log.h>

void audio_start(std::unique_ptr<Audio>& out, const LaunchOptions& options, bool open_device,
                 bool start_music)
{
    (void)options;
    out.reset();
    if (!SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        SDL_Log("audio: SDL audio: %s", SDL_GetError());
        return;
    }
    out = std::make_unique<Audio>();
    out->device_open = open_device;
    out->music_reader = start_music;
}

void audio_stop(std::unique_ptr<Audio> audio)
{
    if (audio == nullptr)
        return;
    audio.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void audio_update(Audio& audio)
{
    (void)audio;
}

namespace {

float unit_clamp(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

} // namespace

void audio_set_mix_levels(Audio& audio, float master, float music, float effects)
{
    audio.master_level = unit_clamp(master);
    audio.music_level = unit_clamp(music);
    audio.effects_level = unit_clamp(effects);
}

void audio_mute_bank_slot(Audio& audio, int slot, bool muted)
{
    if (slot >= 0 && slot < 8)
        audio.muted_slots[slot] = muted;
}

void audio_set_step(Audio& audio, std::int64_t step)
{
    audio.step = step;
}

void audio_set_2d_cue_place(Audio& audio, const float* position)
{
    audio.cue_place_set = position != nullptr;
    for (int i = 0; i < 3; ++i)
        audio.cue_place[i] = position != nullptr ? position[i] : 0.0f;
}

// No voice plays yet: the mixer has no cues to stop.
void audio_stop_all(Audio& audio)
{
    (void)audio;
}
