#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qt_test {

// A sine of the given frequency and peak, frames long, sample n = peak * sin(2 pi f n / rate).
std::vector<float> sine_samples(double frequency, double peak, int rate, std::size_t frames);

// A 16-bit PCM WAV file of the mono samples (clamped to -1..1), as bytes.
std::string wav_bytes(const std::vector<float>& mono, int rate);

// An Ogg Vorbis file of the mono samples, as bytes.
std::string ogg_vorbis_bytes(const std::vector<float>& mono, int rate);

// Makes SDL use that audio driver from the next start of its audio, whatever the
// environment says.
void use_audio_driver(const char* driver);

// The float value a 16-bit WAV sample of x reads back as.
float wav_sample_value(float x);

} // namespace qt_test
