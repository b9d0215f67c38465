#pragma once

#include <SDL3/SDL_audio.h>
#include <SDL3/SDL_events.h>

#include <cstdint>
#include <string>

struct Audio;

// Seconds on SDL's clock.
double audio_now();
// Opens the output stream on the device (or SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK) and starts it.
bool audio_open_device_stream(Audio& audio, SDL_AudioDeviceID device);
void audio_close_device_stream(Audio& audio);
// The open's line: what was asked for, the device's id, name and format, how long it took.
void audio_log_open_line(const std::string& label, std::uint32_t id, const std::string& name, int channels,
                         int rate, int frames, int took_ms, int opens);
// On a paced run's device thread, in the callback: the open's line, the first time only. The
// callback holds the device's lock, so it may ask the device what the game thread can't.
void audio_paced_log_open_line(Audio& audio);
// One open attempt; a failure sets the time of the next one, backing off to 8 s.
void audio_open_with_retry(Audio& audio, double now);
// Once a frame on the game thread: follows devices that come and go and the default, reopens
// a stream that stopped asking, and prints the health line every ten seconds.
void audio_watch_device(Audio& audio);
// SDL event watch: queues playback device changes for the watch.
bool SDLCALL audio_device_event_watch(void* userdata, SDL_Event* event);
// The device's name, empty for 0 or an unknown device.
std::string audio_device_name(SDL_AudioDeviceID device);
void audio_remember_device_name(Audio& audio, std::uint32_t id, const std::string& name);
