#include "audio/audio_tables.h"

#include <algorithm>
#include <cmath>

#include "audio/audio.h"

namespace {

constexpr int kMusicTracks = 202;
constexpr std::int16_t kSilentStep = -9600;
constexpr double kQuietestStep = -4845.0;
constexpr double kCurveSlope = 2280.0;

} // namespace

// The files are not read yet: every start takes the approximate curve.
void audio_load_volume_curve(Audio& audio)
{
    audio.volume_curve[0] = kSilentStep;
    for (int i = 1; i < 256; ++i)
        audio.volume_curve[std::size_t(i)] =
            std::int16_t(std::lround(std::max(kQuietestStep, kCurveSlope * std::log10(double(i) / 255.0))));
}

void audio_load_music_table(Audio& audio)
{
    audio.music_files.assign(kMusicTracks, std::string());
}

void audio_load_reverb_presets(Audio& audio)
{
    (void)audio;
}

void music_start_reader(Audio& audio)
{
    (void)audio;
}

void music_stop_reader(Audio& audio)
{
    (void)audio;
}
