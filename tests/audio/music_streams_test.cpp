/*
 * Plays generated WAV files through the music streams and checks both the commands posted and the
 * sound mixed. The play, stop and volume calls only post commands to a ring; the fixture's
 * posted() returns those waiting and applies them to the mixer. The tests then call
 * music_fill_streams to read the files and mix to play them, in that order, since a stream must be
 * started before it can be filled and filled before it can be heard. Music alternates between
 * streams 0 and 1, while movie sound has stream 2.
 */
#include "audio/music_streams.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio.h"
#include "audio/audio_mix.h"
#include "audio/audio_ring.h"
#include "audio_test_kit.h"
#include "support/test_support.h"

namespace {

// Members are destroyed in reverse order, so the directory with the track files outlasts the audio
// that reads them. The destructor's body runs before that and stops the reader while audio still
// exists.
struct Music {
    qt_test::TempDir dir;
    std::unique_ptr<Audio> audio = audio_test::quiet_free_audio();
    audio_test::LogCapture log;

    Music()
    {
        // With streaming off the tests fill the streams themselves, so how far a file has been
        // read depends on their calls and not on timing.
        audio->stream_music = false;
        // Tracks 0 to 201 exist but have no file until track() names one.
        audio->music_files.assign(202, std::string());
        // The curve is a straight line in hundredths of a decibel, so expected gains can be worked
        // out by hand: entry 255 is 0, entry 100 is -1550 and entry 0 is -2550.
        for (int i = 0; i < 256; ++i)
            audio->volume_curve[std::size_t(i)] = std::int16_t(-10 * (255 - i));
        music_start_reader(*audio);
    }
    ~Music() { music_stop_reader(*audio); }
    void track(int n, const std::string& file, const std::string& bytes)
    {
        qt_test::write_file(dir / file, bytes);
        audio->music_files[std::size_t(n)] = (dir / file).string();
    }
    // The commands are copied before they are applied, because applying them uses them up; a
    // second call with nothing posted in between returns an empty list. The ring counters keep
    // growing and are wrapped only when indexing.
    std::vector<AudioCommand> posted()
    {
        std::vector<AudioCommand> out;
        for (std::uint64_t i = audio->ring_read; i < audio->ring_write; ++i)
            out.push_back(audio->ring[i % Audio::kRingSize]);
        std::lock_guard<std::mutex> lock(audio->mixer_mutex);
        audio_apply_commands(*audio);
        return out;
    }
};

} // namespace

TEST(MusicStreams, AOneShotIsReadWholeFlushedDrainedAndEnds)
{
    Music m;
    m.track(3, "one.wav", audio_test::tone_wav(1000, 44100, 2, 16));
    m.audio->trace = true;
    music_play(*m.audio, 3, false, 1.0f, 0.0f);
    EXPECT_EQ(m.log.take().size(), 1u);
    const std::vector<AudioCommand> commands = m.posted();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, kMusicHalt);
    EXPECT_EQ(commands[1].kind, kMusicStart);
    EXPECT_EQ(commands[1].slot, 0);
    EXPECT_EQ(music_current_track(*m.audio), 3);
    MusicStream& s = m.audio->streams[0];
    for (int pass = 0; pass < 5; ++pass)
        music_fill_streams(*m.audio);
    EXPECT_EQ(s.reading.load(), 0);
    EXPECT_EQ(s.flushed, 1);
    EXPECT_EQ(s.read_offset, s.data_end);
    // 1000 frames at 44.1 kHz become about 1088 at 48 kHz; the margin of 16 leaves room for the
    // resampler's edges.
    EXPECT_NEAR(double(s.write_pos.load()), 1000.0 * 48000.0 / 44100.0, 16.0);
    // 2048 frames are more than the 1088 or so buffered, so this one mix runs past the end of the
    // track.
    const std::vector<float> out = audio_test::mix(*m.audio, 2048);
    float peak = 0.0f;
    for (float x : out)
        peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(peak, 0.5f, 0.02f);
    EXPECT_EQ(music_current_track(*m.audio), -1) << "freed by the mixer at its end";
    // The mixer frees the stream but leaves this index alone, so an index of 0 doesn't prove that
    // music is playing; music_current_track does tell.
    EXPECT_EQ(m.audio->music_stream, 0);
}

TEST(MusicStreams, ALoopedTrackGoesOn)
{
    Music m;
    m.track(0, "loop.wav", audio_test::tone_wav(480, 48000, 1, 16));
    music_play(*m.audio, 0, true, 1.0f, 0.0f);
    m.posted();
    // The file lasts 480 frames and 20 rounds mix 20480, so the track has to wrap around more than
    // 40 times.
    for (int i = 0; i < 20; ++i) {
        music_fill_streams(*m.audio);
        audio_test::mix(*m.audio, 1024);
    }
    EXPECT_EQ(m.audio->streams[0].reading.load(), 1);
    EXPECT_GT(m.audio->streams[0].frames_played.load(), 15000);
    EXPECT_EQ(music_current_track(*m.audio), 0);
}

TEST(MusicStreams, FormatsThatStreamAndOneThatDoesNot)
{
    Music m;
    m.track(1, "float.wav", audio_test::tone_wav(100, 48000, 2, 32, true));
    m.track(2, "eight.wav", audio_test::tone_wav(100, 22050, 1, 8));
    m.track(3, "deep.wav", audio_test::tone_wav(100, 44100, 2, 24));
    music_play(*m.audio, 1, false, 1.0f, 0.0f);
    EXPECT_EQ(m.audio->music_stream, 0);
    music_play(*m.audio, 2, false, 1.0f, 0.0f);
    EXPECT_EQ(m.audio->music_stream, 1);
    m.log.take();
    music_play(*m.audio, 3, false, 1.0f, 0.0f);
    // A file that can't be streamed still ends the music that was current: no stream is left
    // selected.
    EXPECT_EQ(m.audio->music_stream, -1);
    EXPECT_EQ(m.log.take(), std::vector<std::string>{"audio: can't stream " + (m.dir / "deep.wav").string()});
}

TEST(MusicStreams, AChangeOfTrackCrossFadesAndAThirdReusesTheStreamStoppedFirst)
{
    Music m;
    m.track(0, "a.wav", audio_test::tone_wav(100, 48000, 1, 16));
    m.track(1, "b.wav", audio_test::tone_wav(100, 48000, 1, 16));
    music_play(*m.audio, 0, false, 1.0f, 0.5f);
    m.posted();
    music_play(*m.audio, 1, false, 1.0f, 0.5f);
    std::vector<AudioCommand> c = m.posted();
    // A change posts a fade of the old stream, a halt of the one about to be reused and a start on
    // it. For the fade a[0] holds seconds; for the start a[0] is the gain and a[1] the fade-in
    // time.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].kind, kMusicFadeOut);
    EXPECT_EQ(c[0].slot, 0);
    EXPECT_EQ(c[0].a[0], 0.5f);
    EXPECT_EQ(c[2].kind, kMusicStart);
    EXPECT_EQ(c[2].slot, 1);
    EXPECT_EQ(c[2].a[1], 0.5f);
    // Nothing has been mixed since the change, so stream 0 is still in its fade when this call
    // needs it again.
    music_play(*m.audio, 0, false, 1.0f, 0.5f);
    c = m.posted();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].slot, 1);
    EXPECT_EQ(c[1].kind, kMusicHalt);
    EXPECT_EQ(c[1].slot, 0) << "the stream stopped earlier, its fade cut";
    EXPECT_EQ(m.audio->music_stream, 0);

    // A track without a file only fades the music out.
    m.audio->music_volume_fraction = 0.5f;
    music_play(*m.audio, 7, false, 1.0f, 1.0f);
    c = m.posted();
    EXPECT_EQ(c[0].kind, kMusicFadeOut);
    EXPECT_EQ(m.audio->music_stream, -1);
    // The call passed 1.0, so the 0.5 set beforehand shows that a track without a file leaves the
    // stored fraction alone.
    EXPECT_EQ(m.audio->music_volume_fraction, 0.5f);
    const std::uint64_t before = m.audio->ring_write;
    // 202 is one past the last entry, and such a track is ignored altogether: not even a fade is
    // posted.
    music_play(*m.audio, 202, false, 1.0f, 1.0f);
    EXPECT_EQ(m.audio->ring_write.load(), before);
}

TEST(MusicStreams, VolumeStepsAndFractions)
{
    Music m;
    m.track(0, "a.wav", audio_test::tone_wav(100, 48000, 1, 16));
    // Fractions are clamped to the range 0 to 1: 1.5 is kept as 1 and -0.2 as 0. The start is the
    // last command posted, hence back().
    music_play(*m.audio, 0, false, 1.5f, 0.0f);
    EXPECT_EQ(m.audio->music_volume_fraction, 1.0f);
    EXPECT_FLOAT_EQ(m.posted().back().a[0], 1.0f);
    music_play(*m.audio, 0, false, -0.2f, 0.0f);
    EXPECT_EQ(m.audio->music_volume_fraction, 0.0f);
    EXPECT_FLOAT_EQ(m.posted().back().a[0], std::pow(10.0f, -2550.0f / 2000.0f)) << "curve entry 0";
    // Step 200 times fraction 0.5 picks entry 100, which gives 10^(-1550 / 2000), about 0.168.
    audio_set_music_volume(*m.audio, 200, 0.5f);
    std::vector<AudioCommand> c = m.posted();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].kind, kMusicGain);
    EXPECT_FLOAT_EQ(c[0].a[0], std::pow(10.0f, -1550.0f / 2000.0f)) << "curve entry 100";
    // The step is already 200, so the call does nothing, and the new fraction of 1.0 isn't stored
    // either.
    audio_set_music_volume(*m.audio, 200, 1.0f);
    EXPECT_TRUE(m.posted().empty());
    EXPECT_EQ(m.audio->music_volume_fraction, 0.5f);
    music_pause(*m.audio, 0);
    c = m.posted();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].kind, kMusicHold);
    EXPECT_EQ(c[0].value, 0);
    music_stop(*m.audio, 0.0f);
    // After the stop no stream is current, so the pause has nothing to act on and posts no
    // command.
    music_pause(*m.audio, 1);
    EXPECT_EQ(m.posted().size(), 1u) << "the stop only";
}

TEST(MusicStreams, MovieSound)
{
    Music m;
    qt_test::write_file(m.dir / "movie.wav", audio_test::tone_wav(4800, 48000, 2, 16));
    m.audio->music_volume_step = 255;
    ASSERT_TRUE(movie_audio_start(*m.audio, (m.dir / "movie.wav").string()));
    std::vector<AudioCommand> c = m.posted();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1].slot, 2);
    // At step 255 this curve would give music a gain of 1, but the movie starts 5 dB lower, at
    // about 0.562.
    EXPECT_FLOAT_EQ(c[1].a[0], std::pow(10.0f, -500.0f / 2000.0f));
    EXPECT_EQ(m.audio->music_stream, -1);
    music_fill_streams(*m.audio);
    audio_test::mix(*m.audio, 2400);
    // The position comes from the frames mixed: 2400 / 48000 = 0.05 s, half of the file, so the
    // movie is still playing when it is stopped.
    EXPECT_DOUBLE_EQ(movie_audio_position(*m.audio), 0.05);
    movie_audio_stop(*m.audio);
    c = m.posted();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].kind, kMusicFadeOut);
    EXPECT_EQ(c[0].slot, 2);
    EXPECT_FALSE(movie_audio_start(*m.audio, (m.dir / "none.wav").string()));
}
