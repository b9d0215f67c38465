/*
 * Passes the output watch's device calls on to SDL and turns SDL's null results into empty strings
 * or false. The object holds no state of its own; what a call works on comes in as an argument.
 */
#include <SDL3/SDL_stdinc.h>

#include "audio/audio.h"
#include "audio/audio_device.h"
#include "audio/audio_device_port.h"
#include "audio/audio_mix.h"

namespace {

class SdlAudioDevicePort final : public AudioDevicePort {
public:
    double now() override { return audio_now(); }

    SDL_AudioStream* open(Audio& audio, SDL_AudioDeviceID device) override
    {
        // Stereo float at 48000 Hz is what the mixer makes; SDL converts it to the device's own
        // format. The stream starts paused, and audio must outlive it because the callback is
        // given its address.
        const SDL_AudioSpec spec{SDL_AUDIO_F32LE, 2, 48000};
        return SDL_OpenAudioDeviceStream(device, &spec, audio_stream_callback, &audio);
    }

    void resume(SDL_AudioStream* stream) override { SDL_ResumeAudioStreamDevice(stream); }
    void destroy(SDL_AudioStream* stream) override { SDL_DestroyAudioStream(stream); }
    SDL_AudioDeviceID stream_device(SDL_AudioStream* stream) override
    {
        return SDL_GetAudioStreamDevice(stream);
    }
    float stream_gain(SDL_AudioStream* stream) override { return SDL_GetAudioStreamGain(stream); }
    std::string device_name(SDL_AudioDeviceID device) override { return audio_device_name(device); }

    std::string default_name() override
    {
        const char* name = SDL_GetAudioDeviceName(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK);
        return name != nullptr ? name : "";
    }

    bool playback_devices(std::vector<SDL_AudioDeviceID>& out) override
    {
        int count = 0;
        SDL_AudioDeviceID* ids = SDL_GetAudioPlaybackDevices(&count);
        if (ids == nullptr)
            return false;
        out.assign(ids, ids + count);
        // SDL hands the list over to the caller, so it is freed once copied.
        SDL_free(ids);
        return true;
    }

    bool device_format(SDL_AudioDeviceID device, int& channels, int& rate, int& frames) override
    {
        SDL_AudioSpec spec{};
        frames = 0;
        if (!SDL_GetAudioDeviceFormat(device, &spec, &frames)) {
            // Zeros on failure keep an earlier device's format from being logged for this one.
            channels = rate = 0;
            return false;
        }
        channels = spec.channels;
        rate = spec.freq;
        return true;
    }

    std::string error() override { return SDL_GetError(); }
};

} // namespace

AudioDevicePort& sdl_audio_device_port()
{
    // Built on first use and shared by all callers.
    static SdlAudioDevicePort port;
    return port;
}
