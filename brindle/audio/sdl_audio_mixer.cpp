/*
 * Mixes on SDL's audio thread while the owner thread loads sounds and controls voices. sounds_
 * owns the samples and a voice points straight at them; slots_ records under the same index which
 * sound a voice has and whether it is handed out. One mutex covers both arrays, so the feed sees a
 * change to a voice whole or not at all. To be heard, a sound is loaded, a track created and given
 * the sound, and the track then played.
 */
#include "brindle/audio/sdl_audio_mixer.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

#include "brindle/audio/decode_sound_file.h"
#include "brindle/audio/mix_voices.h"
#include "brindle/audio/mixer_format.h"

namespace {

// Frames mixed per pass of the feed; the feed loops for larger requests, so the audio
// thread never allocates.
constexpr std::size_t kFeedFrames = 1024;

// What the owner thread keeps beside each voice's mixing state.
struct TrackSlot {
    // Kept in step with the samples pointer of the voice at the same index, so destroy_audio can
    // find the voices that use a sound.
    MixerAudio audio = kNoMixerAudio;
    bool taken = false;
};

class SdlAudioMixer final : public AudioMixer {
public:
    // The scratch buffer gets its full size here, before open can start the feed that writes to
    // it.
    SdlAudioMixer() : scratch_(kFeedFrames * kMixerChannels) {}
    ~SdlAudioMixer() override { close(); }
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    bool open()
    {
        if (!SDL_InitSubSystem(SDL_INIT_AUDIO))
            return false;
        // Set before the stream is opened, so that when a later step fails the destructor still
        // shuts the audio subsystem down again.
        audio_up_ = true;
        const SDL_AudioSpec spec{SDL_AUDIO_F32, kMixerChannels, kMixerRate};
        stream_ = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, &feed, this);
        if (stream_ == nullptr)
            return false;
        // A stream opened this way starts paused; without the resume the feed would not be called.
        return SDL_ResumeAudioStreamDevice(stream_);
    }

    MixerTrack create_track() override
    {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].taken) {
                // The lowest free index is the handle. Resetting the voice gives the new holder
                // gain 1 and no sound, whatever the last holder left.
                slots_[i] = TrackSlot{kNoMixerAudio, true};
                voices_[i] = MixerVoice{};
                return static_cast<MixerTrack>(i);
            }
        }
        return kNoMixerTrack;
    }

    void destroy_track(MixerTrack track) override
    {
        std::lock_guard lock(mutex_);
        if (known(track)) {
            slots_[track] = TrackSlot{};
            voices_[track] = MixerVoice{};
        }
    }

    MixerAudio load_audio(const std::string& path, std::string& error) override
    {
        // Decoding is slow and runs without the lock, so playback goes on meanwhile. The sound
        // gets a handle only once it has decoded.
        auto sound = std::make_unique<DecodedSound>();
        if (!decode_sound_file(path, *sound, error))
            return kNoMixerAudio;
        // Handles count up from 1, as 0 means none, and are not handed out again after
        // destroy_audio. An old handle therefore doesn't reach a newer sound.
        const MixerAudio id = next_audio_++;
        sounds_.emplace(id, std::move(sound));
        return id;
    }

    void destroy_audio(MixerAudio audio) override
    {
        const auto it = sounds_.find(audio);
        // Also turns away kNoMixerAudio, which would otherwise match every slot without a sound.
        if (it == sounds_.end())
            return;
        {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < slots_.size(); ++i) {
                if (slots_[i].audio == audio) {
                    slots_[i].audio = kNoMixerAudio;
                    // Drops the pointer but keeps the gain; the track stays taken and can be given
                    // another sound.
                    voices_[i] = MixerVoice{nullptr, 0, 0, 0, voices_[i].gain, false};
                }
            }
        }
        // Has to come after the loop: once no voice points at the samples, the audio thread can't
        // reach them, so they can be freed outside the lock.
        sounds_.erase(it);
    }

    bool track_playing(MixerTrack track) const override
    {
        std::lock_guard lock(mutex_);
        // The feed clears playing when a voice runs out, so this turns false without a call to
        // stop_track.
        return known(track) && voices_[track].playing;
    }

    void stop_track(MixerTrack track) override
    {
        std::lock_guard lock(mutex_);
        if (known(track))
            voices_[track].playing = false;
    }

    bool set_track_audio(MixerTrack track, MixerAudio audio) override
    {
        // Needs no lock, because only the owner thread uses sounds_.
        const auto it = sounds_.find(audio);
        if (it == sounds_.end())
            return false;
        std::lock_guard lock(mutex_);
        if (!known(track))
            return false;
        const DecodedSound& sound = *it->second;
        // The voice keeps its gain but is left stopped at frame 0 with no loops; play_track has to
        // start it. The pointer stays valid because a stored sound's samples are not changed until
        // it is destroyed.
        voices_[track] =
            MixerVoice{sound.samples.data(), sound.frame_count(), 0, 0, voices_[track].gain, false};
        slots_[track].audio = audio;
        return true;
    }

    void set_track_gain(MixerTrack track, float gain) override
    {
        std::lock_guard lock(mutex_);
        if (known(track))
            voices_[track].gain = gain;
    }

    bool play_track(MixerTrack track, std::int32_t loops) override
    {
        std::lock_guard lock(mutex_);
        if (!known(track) || slots_[track].audio == kNoMixerAudio)
            return false;
        MixerVoice& voice = voices_[track];
        // A voice that ran out rests with its position at the end, so it has to be rewound here
        // before it can play again. An empty sound still gives true and is stopped at the next
        // mix.
        voice.position = 0;
        voice.loops = loops;
        voice.playing = true;
        return true;
    }

    MixerAudio track_audio(MixerTrack track) const override
    {
        std::lock_guard lock(mutex_);
        return known(track) ? slots_[track].audio : kNoMixerAudio;
    }

    float track_gain(MixerTrack track) const override
    {
        std::lock_guard lock(mutex_);
        return known(track) ? voices_[track].gain : 0.0f;
    }

private:
    // SDL asks for more data on its audio thread.
    static void SDLCALL feed(void* user, SDL_AudioStream* stream, int additional_bytes, int /*total*/)
    {
        auto* self = static_cast<SdlAudioMixer*>(user);
        constexpr int kFrameBytes = static_cast<int>(sizeof(float)) * kMixerChannels;
        // Rounds up to whole frames of 8 bytes: a request for 10 bytes gives 2 frames, one for 0
        // gives none.
        std::size_t frames = static_cast<std::size_t>((additional_bytes + kFrameBytes - 1) / kFrameBytes);
        while (frames > 0) {
            const std::size_t run = std::min(frames, kFeedFrames);
            const std::span<float> out(self->scratch_.data(), run * kMixerChannels);
            {
                // Held for one pass only, so the owner thread waits for at most one pass of mixing
                // at a time. A request for 2500 frames takes passes of 1024, 1024 and 452.
                std::lock_guard lock(self->mutex_);
                mix_voices(self->voices_, out);
            }
            SDL_PutAudioStreamData(stream, out.data(), static_cast<int>(out.size_bytes()));
            frames -= run;
        }
    }

    bool known(MixerTrack track) const
    {
        // The sign is tested before the cast, since -1 would become a huge index. The callers hold
        // the mutex, which isn't recursive, so this must not lock it.
        return track >= 0 && static_cast<std::size_t>(track) < slots_.size() && slots_[track].taken;
    }

    void close()
    {
        // Destroying the stream closes the device and waits out a running feed.
        if (stream_ != nullptr)
            SDL_DestroyAudioStream(stream_);
        stream_ = nullptr;
        if (audio_up_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio_up_ = false;
    }

    mutable std::mutex mutex_; // guards voices_ and slots_ between the owner and the audio thread
    std::array<MixerVoice, kMixerVoiceCount> voices_{};
    std::array<TrackSlot, kMixerVoiceCount> slots_{};
    std::vector<float> scratch_;                                           // audio thread only
    std::unordered_map<MixerAudio, std::unique_ptr<DecodedSound>> sounds_; // owner thread only
    MixerAudio next_audio_ = 1;
    SDL_AudioStream* stream_ = nullptr;
    bool audio_up_ = false;
};

} // namespace

std::unique_ptr<AudioMixer> open_sdl_audio_mixer()
{
    auto mixer = std::make_unique<SdlAudioMixer>();
    // On failure the half-opened mixer is destroyed on return, and its destructor undoes the steps
    // that had succeeded.
    if (!mixer->open())
        return nullptr;
    return mixer;
}
