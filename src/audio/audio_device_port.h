#pragma once

#include <SDL3/SDL_audio.h>

#include <cstdint>
#include <string>
#include <vector>

struct Audio;

// The clock and the SDL device calls the output watch makes, behind one interface so the
// watch can run in tests without hardware and in simulated time.
class AudioDevicePort {
public:
    virtual ~AudioDevicePort() = default;

    virtual double now() = 0; // seconds
    // An output stream on the device whose callback mixes the Audio, or null.
    virtual SDL_AudioStream* open(Audio& audio, SDL_AudioDeviceID device) = 0;
    virtual void resume(SDL_AudioStream* stream) = 0;
    virtual void destroy(SDL_AudioStream* stream) = 0;
    virtual SDL_AudioDeviceID stream_device(SDL_AudioStream* stream) = 0;
    virtual float stream_gain(SDL_AudioStream* stream) = 0;
    virtual std::string device_name(SDL_AudioDeviceID device) = 0; // empty when unknown
    virtual std::string default_name() = 0;
    virtual bool playback_devices(std::vector<SDL_AudioDeviceID>& out) = 0;
    virtual bool device_format(SDL_AudioDeviceID device, int& channels, int& rate, int& frames) = 0;
    virtual std::string error() = 0; // the last failure's text
};

// The real one, on SDL.
AudioDevicePort& sdl_audio_device_port();
