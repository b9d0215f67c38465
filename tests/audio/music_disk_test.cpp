// Music through SDL's disk driver, compared loosely with sox's own resampling of the same
// track to 48 kHz: the length within one block, the tone's frequency and its loudness.

#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_timer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "audio/audio.h"
#include "audio/music_streams.h"
#include "audio_test_kit.h"
#include "support/test_support.h"

namespace {

// A frame is one left and right pair, so frames counts pairs, and hz and rms cover that same
// trimmed span.
struct Measure {
    double frames = 0.0;
    double hz = 0.0;
    double rms = 0.0;
};

// Of the left channel of stereo frames, from the first sound to the last.
Measure measure(const std::vector<float>& stereo)
{
    // Steps of two keep the index on left samples. Only exact zeros are trimmed, so the silence
    // the device writes around the track doesn't count towards its length.
    std::size_t first = 0;
    while (first < stereo.size() && stereo[first] == 0.0f)
        first += 2;
    std::size_t last = stereo.size();
    while (last > first && stereo[last - 2] == 0.0f)
        last -= 2;
    Measure m;
    m.frames = double(last - first) / 2.0;
    int crossings = 0;
    double energy = 0.0;
    for (std::size_t i = first; i < last; i += 2) {
        energy += double(stereo[i]) * stereo[i];
        // Zero counts as positive, so each half wave gives one crossing and each period two. A
        // 1000 Hz tone over 24000 frames gives about 1000 crossings: 1000 / 2 / (24000 / 48000) =
        // 1000 Hz.
        if (i > first && (stereo[i] >= 0.0f) != (stereo[i - 2] >= 0.0f))
            ++crossings;
    }
    m.hz = crossings / 2.0 / (m.frames / 48000.0);
    m.rms = std::sqrt(energy / m.frames);
    return m;
}

} // namespace

TEST(MusicDisk, TracksComeOutAsSoxResamplesThem)
{
    if (std::system("sox --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no sox";
    struct Case {
        const char* name;
        int rate;
        int channels;
        int bits;
        bool floats;
    };
    const Case cases[] = {{"44.1 kHz stereo", 44100, 2, 16, false},
                          {"22.05 kHz 8-bit mono", 22050, 1, 8, false},
                          {"48 kHz float", 48000, 2, 32, true}};
    for (const Case& c : cases) {
        qt_test::TempDir dir;
        const std::string track = (dir / "track.wav").string();
        // Half a second at the track's own rate, so each case should come to about 24000 frames at
        // 48 kHz: 11025 frames at 22050 Hz last as long as 22050 at 44100.
        qt_test::write_file(track,
                            audio_test::tone_wav(c.rate / 2, c.rate, c.channels, c.bits, c.floats, 0.4));
        const std::string reference = (dir / "sox.raw").string();
        const std::string run = "sox " + track + " -r 48000 -c 2 -e floating-point -b 32 -t raw " + reference;
        ASSERT_EQ(std::system(run.c_str()), 0) << c.name;

        const std::string out = (dir / "out.raw").string();
        // The hints must be in place before audio_start opens the device. The time scale shortens
        // the disk driver's waits to a quarter, so the track takes less time than it lasts.
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "disk", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_DISK_OUTPUT_FILE, out.c_str(), SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_DISK_TIMESCALE, "0.25", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_FORMAT, "F32", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_CHANNELS, "2", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_FREQUENCY, "48000", SDL_HINT_OVERRIDE);
        std::unique_ptr<Audio> audio = audio_start(dir.path().string(), AudioStartOptions{true, true});
        ASSERT_NE(audio, nullptr);
        // A curve entry of 0 means a gain of 10^(0 / 2000) = 1, which lets the loudness be held
        // against sox's unscaled output.
        audio->volume_curve[255] = 0;
        audio->music_files[0] = track;
        music_play(*audio, 0, false, 1.0f, 0.0f);
        // Bounded at 100 rounds of 10 ms, so a track that never ends fails the check below instead
        // of hanging the test.
        for (int i = 0; i < 100 && music_current_track(*audio) == 0; ++i) {
            SDL_Delay(10);
            audio_update(*audio);
        }
        EXPECT_EQ(music_current_track(*audio), -1) << c.name << ": the track ends by itself";
        SDL_Delay(30);
        audio_stop(std::move(audio));

        const Measure ours = measure(audio_test::read_floats(out));
        const Measure sox = measure(audio_test::read_floats(reference));
        EXPECT_NEAR(ours.frames, sox.frames, 256.0) << c.name;
        EXPECT_NEAR(ours.hz, 1000.0, 5.0) << c.name;
        EXPECT_NEAR(sox.hz, 1000.0, 5.0) << c.name;
        // Half a decibel either way allows a loudness ratio from about 0.944 to 1.059.
        EXPECT_NEAR(20.0 * std::log10(ours.rms / sox.rms), 0.0, 0.5) << c.name;
    }
}
