/*
 * Starts, services and shuts down the sound engine from the game thread. Starting brings up SDL
 * audio, fills the tables, starts the music reader and, if a device is wanted, begins watching for
 * one; stopping undoes this in an order that keeps callbacks and threads off freed memory. In
 * between, the per-frame update frees banks that come back through the retired queue, and level
 * changes travel to the mixer as commands. A trace helper logs single cue events.
 */
#include "audio/audio.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_log.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "audio/audio_device.h"
#include "audio/audio_device_port.h"
#include "audio/audio_paced_mix.h"
#include "audio/audio_ring.h"
#include "audio/audio_tables.h"
#include "audio/music_streams.h"

namespace {

// NaN fails the first comparison and so becomes 0 instead of reaching the mixer.
float unit_clamp(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// Off when the variable is unset, empty or starts with 0, so "0" and "01" both leave tracing off.
bool trace_wanted()
{
    const char* value = std::getenv("GRAVELSTORM_SOUND_TRACE");
    return value != nullptr && value[0] != '\0' && value[0] != '0';
}

} // namespace

std::unique_ptr<Audio> audio_start(const std::string& data_dir, const AudioStartOptions& options,
                                   AudioDevicePort* device_port)
{
    if (!SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        SDL_Log("audio: SDL audio: %s", SDL_GetError());
        return nullptr;
    }
    auto audio = std::make_unique<Audio>();
    audio->device_port = device_port != nullptr ? device_port : &sdl_audio_device_port();
    audio->data_dir = data_dir;
    audio->open_device = options.open_device;
    audio->stream_music = options.stream_music;
    audio->trace = trace_wanted();

    audio_load_volume_curve(*audio);
    audio_load_music_table(*audio);
    audio_load_reverb_presets(*audio);
    reverb_init(audio->reverb);
    music_start_reader(*audio);
    if (options.paced)
        audio_paced_begin(*audio);

    if (audio->open_device) {
        audio->device_wanted = true;
        // The watch holds a raw pointer, so the Audio must stay at this address until audio_stop
        // removes the watch. Moving the unique_ptr doesn't move the object.
        SDL_AddEventWatch(audio_device_event_watch, audio.get());
        const char* driver = SDL_GetCurrentAudioDriver();
        SDL_Log("audio: start driver=%s default=\"%s\"", driver != nullptr ? driver : "none",
                audio->device_port->default_name().c_str());
        audio_watch_device(*audio);
    }
    return audio;
}

void audio_stop(std::unique_ptr<Audio> audio)
{
    if (audio == nullptr)
        return;
    if (audio->device_wanted) {
        // The watch goes first, so no event reaches an engine being torn down. A paced callback
        // can wait for the game thread while holding the stream's lock, so it is released before
        // the stream is closed; otherwise the close could wait on it forever.
        SDL_RemoveEventWatch(audio_device_event_watch, audio.get());
        audio_paced_release(*audio);
        audio_close_device_stream(*audio);
    }
    // The reader thread works on buffers inside the Audio, so it has to end before the object is
    // freed.
    music_stop_reader(*audio);
    audio.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void audio_update(Audio& audio)
{
    audio_free_retired_banks(audio);
    // A paced callback waits for the game thread while SDL holds the stream's lock, so the
    // watch, whose calls take that lock, leaves an open paced stream alone.
    if (audio.device_wanted && !(audio.paced.on && audio.stream != nullptr))
        audio_watch_device(audio);
}

void audio_free_retired_banks(Audio& audio)
{
    // The acquire makes the bank pointers stored before write was advanced visible here. Both
    // counters only grow and are reduced modulo 16 on access, so count 17 uses entry 1, and equal
    // counters mean an empty queue.
    const std::uint64_t write = audio.retired_write.load(std::memory_order_acquire);
    std::uint64_t read = audio.retired_read.load(std::memory_order_relaxed);
    while (read != write) {
        SoundBank* bank = audio.retired[read % Audio::kRetiredSize];
        ++read;
        // Published only after the pointer has been copied out, because from here on the entry may
        // be filled again.
        audio.retired_read.store(read, std::memory_order_release);
        auto owned = std::find_if(audio.owned_banks.begin(), audio.owned_banks.end(),
                                  [bank](const std::unique_ptr<SoundBank>& b) { return b.get() == bank; });
        if (owned != audio.owned_banks.end())
            audio.owned_banks.erase(owned);
    }
}

void audio_set_mix_levels(Audio& audio, float master, float music, float effects)
{
    audio.master_gain = unit_clamp(master);
    audio.music_gain = unit_clamp(music);
    audio.effects_gain = unit_clamp(effects);
    AudioCommand command;
    command.kind = kSetMixLevels;
    command.a[0] = audio.master_gain;
    command.a[1] = audio.music_gain;
    command.a[2] = audio.effects_gain;
    audio_post_command(audio, command);
}

// A slot or cue out of range still gives a line, with "?" as the name and 0 voices. The distance
// appears only for a 3D cue with a valid voice: a place of 3, 4, 0 from a listener at the origin
// prints 5.0.
void audio_trace_step(Audio& audio, const char* event, int slot, int cue, int voice, const char* note)
{
    const SoundCue* c = nullptr;
    if (slot >= 0 && slot < Audio::kBankSlots) {
        const SoundBank* bank = audio.banks[std::size_t(slot)];
        if (bank != nullptr && cue >= 0 && std::size_t(cue) < bank->cues.size())
            c = &bank->cues[std::size_t(cue)];
    }
    const char* name = c != nullptr && !c->name.empty() ? c->name.c_str() : "?";
    const int voices = c != nullptr ? int(c->voices.size()) : 0;
    char away[64] = "";
    if (c != nullptr && c->is3d != 0 && voice >= 0 && voice < voices) {
        const float* p = c->voices[std::size_t(voice)].place;
        const float* l = audio.listener.position;
        const float d[3] = {p[0] - l[0], p[1] - l[1], p[2] - l[2]};
        std::snprintf(away, sizeof away, " 3d %.1f units away",
                      double(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])));
    }
    const bool has_note = note != nullptr && note[0] != '\0';
    SDL_Log("sound step %lld %s %d/0x%X %s voice %d/%d%s%s%s", static_cast<long long>(audio.step), event,
            slot, unsigned(cue), name, voice, voices, away, has_note ? " " : "", has_note ? note : "");
}
