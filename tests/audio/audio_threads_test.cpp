// The rings and the mixer with their threads running: the game thread posting at full rate
// (the ring fills, so it drains it itself) and updating, a music reader filling a stream,
// and SDL's audio thread mixing. Meant for the ThreadSanitizer build, harmless elsewhere.

#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_thread.h>
#include <SDL3/SDL_timer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "audio/audio.h"
#include "audio/audio_cue_calls.h"
#include "audio/audio_ring.h"
#include "audio/music_streams.h"
#include "audio_test_kit.h"
#include "support/test_support.h"

// Runs three threads against one Audio for two seconds: a stand-alone reader fills music stream 0,
// a game thread posts random commands, and the dummy device's thread mixes. The second start
// option is false because the test brings its own reader.
TEST(AudioThreads, PostersReaderAndMixerTogether)
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::unique_ptr<Audio> audio = audio_start("/nowhere", AudioStartOptions{true, false});
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->stream, nullptr);
    Audio& a = *audio;

    std::atomic<bool> stop{false};
    MusicStream& music = a.streams[0];
    std::thread reader([&] {
        std::uint64_t frame = 0;
        while (!stop.load()) {
            // Only this thread advances write_pos, so a relaxed load is enough. The acquire load
            // of read_pos pairs with the consumer's release, so a slot is reused only once its
            // reading is over.
            const std::uint64_t write = music.write_pos.load(std::memory_order_relaxed);
            // Both positions only count up, so their difference is the number of frames waiting;
            // the remainder below turns a position into a ring slot.
            if (write - music.read_pos.load(std::memory_order_acquire) < MusicStream::kRingFrames) {
                const std::size_t at = std::size_t(write % MusicStream::kRingFrames);
                music.ring[2 * at] = music.ring[2 * at + 1] = float(frame++ % 100) / 1000.0f;
                // Stored with release after both samples are written, so a thread that sees the
                // new position also sees the samples.
                music.write_pos.store(write + 1, std::memory_order_release);
            } else {
                std::this_thread::yield();
            }
        }
    });
    music.reading = 1;

    std::thread game([&] {
        std::uint32_t seed = 1;
        int round = 0;
        const std::uint64_t end = SDL_GetTicksNS() + 2'000'000'000ull;
        while (SDL_GetTicksNS() < end) {
            // True for round 0 as well, so the first bank is posted ahead of any random voice
            // command.
            if (round % 4096 == 0) {
                // A new bank into slot 0, the old one retired and freed here.
                auto bank = std::make_unique<SoundBank>();
                bank->cues.push_back(audio_test::make_cue(std::vector<std::int16_t>(500, 3000), 1, true, 4));
                bank->cues.push_back(
                    audio_test::make_cue(std::vector<std::int16_t>(300, -2000), 1, false, 2));
                AudioCommand install = audio_test::command(kInstallBank, 0);
                install.bank = bank.get();
                a.banks[0] = bank.get();
                // Moving the pointer into owned_banks doesn't move the bank, so the address in the
                // command and in the game slot stays good.
                a.owned_banks.push_back(std::move(bank));
                audio_post_command(a, install);
                AudioCommand begin = audio_test::command(kMusicStart, 0);
                // The tag and busy_id take the same number, and adding 1 keeps it from being 0 in
                // the first round.
                begin.tag = round + 1;
                begin.a[0] = 0.5f;
                music.busy_id = round + 1;
                audio_post_command(a, begin);
            }
            // A fixed seed with 32-bit wraparound gives the same order of commands in each run;
            // only the interleaving of the threads varies.
            seed = seed * 1664525u + 1013904223u;
            const int cue = int(seed >> 31);
            // Draws a kind from 0 to 11, a voice from 0 to 3 and a value from 0 to 2. Cue 1 has
            // only two voices, so voices 2 and 3 also ask for ones it lacks.
            AudioCommand c = audio_test::command(std::uint8_t(seed >> 8) % 12, 0, cue, int(seed >> 12) % 4,
                                                 int(seed >> 20) % 3);
            // A random kInstallBank would come without a bank assigned, so it becomes a voice
            // start, as does an effects volume change.
            if (c.kind == kInstallBank || c.kind == kSetEffectsVolume)
                c.kind = kStartVoice;
            c.a[0] = float(seed % 50);
            c.a[1] = 0.5f;
            c.a[2] = 1.0f;
            if (c.kind == kSetReverb)
                c.reverb.room = (seed & 1) != 0 ? 0 : -10000;
            audio_post_command(a, c);
            // Updating only once in 512 posts lets the poster outrun the mixer, which the
            // ring_full check below relies on.
            if (++round % 512 == 0)
                audio_update(a);
        }
        audio_stop_all(a);
        audio_update(a);
        SDL_CleanupTLS(); // SDL's error text of a thread SDL didn't start
    });
    // The reader is stopped only after the game thread has ended, so the stream is fed for the
    // whole run. The join also makes the plain counter ring_full readable here without a race.
    game.join();
    stop = true;
    reader.join();
    EXPECT_GT(a.asks.load(), 0u);
    EXPECT_GT(a.ring_full, 0u) << "the poster never found the ring full";
    EXPECT_EQ(a.nan_blocks.load(), 0u);
    audio_stop(std::move(audio));
}

// Here the engine runs its own reader thread, and music and movie calls come from the test's
// thread in random order for 1.5 seconds. The check is mainly that nothing races or hangs.
TEST(AudioThreads, TracksPlayedStoppedAndPausedAtRandomWithTheReaderRunning)
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "dummy", SDL_HINT_OVERRIDE);
    qt_test::TempDir dir;
    // A short 16-bit stereo tone at 44.1 kHz.
    std::string data;
    // A sawtooth from 0 to 9900 in steps of 100. At 4410 frames it lasts 0.1 s, so tracks reach
    // their end many times during the run.
    for (int f = 0; f < 4410; ++f) {
        const auto v = std::uint16_t(std::int16_t(f % 100 * 100));
        for (int c = 0; c < 2; ++c) {
            data += char(v & 0xFF);
            data += char(v >> 8);
        }
    }
    qt_test::write_file(dir / "t.wav", audio_test::wav_file(data, 2, 44100));

    std::unique_ptr<Audio> audio = audio_start(dir.path().string(), AudioStartOptions{true, true});
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->reader_thread, nullptr);
    audio->music_files[0] = (dir / "t.wav").string();
    audio->music_files[1] = (dir / "t.wav").string();
    std::uint32_t seed = 7;
    const std::uint64_t end = SDL_GetTicksNS() + 1'500'000'000ull;
    while (SDL_GetTicksNS() < end) {
        seed = seed * 1664525u + 1013904223u;
        // Six equally wide choices, two of them for music_play, so tracks are started more often
        // than they are stopped or paused.
        switch ((seed >> 24) % 6) {
        case 0:
        case 1:
            music_play(*audio, int(seed >> 8) % 2, (seed & 1) != 0, 1.0f, float(seed % 3) * 0.05f);
            break;
        case 2:
            music_stop(*audio, 0.02f);
            break;
        case 3:
            music_pause(*audio, int(seed >> 4) % 3);
            break;
        case 4:
            movie_audio_start(*audio, (dir / "t.wav").string());
            break;
        default:
            movie_audio_stop(*audio);
            break;
        }
        // The results are dropped; the calls are here to read the playing state while the other
        // threads change it.
        music_current_track(*audio);
        movie_audio_position(*audio);
        audio_update(*audio);
        SDL_Delay(2);
    }
    EXPECT_GT(audio->asks.load(), 0u);
    audio_stop(std::move(audio));
}
