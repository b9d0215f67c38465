/*
 * Plays sounds and music through the Ui and reads back the commands that land in the audio ring,
 * so the checks need no audible output. RingAudio owns the Audio and a read position, and its
 * posted() returns what came in since the previous call, which lets a test check one action at a
 * time. Audio may fail to start: two tests then skip, while the slide test still checks the cues
 * recorded in the Ui.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_command.h"
#include "audio/wav_file.h"
#include "support/test_support.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_pop_in.h"

namespace {

// A real Audio without a device or a music reader, so every posted command stays in its ring;
// bank slot 0 holds 45 cues without waves, one voice each.
struct RingAudio {
    // Null when audio can't start, so a test has to check it before it calls posted() or touches a
    // member.
    std::unique_ptr<Audio> audio = audio_start("", AudioStartOptions{false, false});
    // Counts commands and is not itself wrapped; posted() reduces it to a ring index only when it
    // reads.
    std::uint64_t read = 0;

    RingAudio()
    {
        if (!audio)
            return;
        auto bank = std::make_unique<SoundBank>();
        bank->cues.resize(45);
        // Atomics can be neither copied nor moved, so done_tags can't be resized like the other
        // two vectors; a new vector of one element is moved in instead.
        for (SoundCue& cue : bank->cues) {
            cue.voices.resize(1);
            cue.mix_voices.resize(1);
            cue.done_tags = std::vector<std::atomic<std::int32_t>>(1);
        }
        bank->active = 1;
        // The slot holds a plain pointer and owned_banks holds the ownership. Moving the
        // unique_ptr on the next line doesn't move the bank, so the pointer stays valid.
        audio->banks[0] = bank.get();
        audio->owned_banks.push_back(std::move(bank));
        // Reading begins at the current write position, so anything posted during startup is not
        // returned to a test.
        read = audio->ring_write.load();
    }
    ~RingAudio() { audio_stop(std::move(audio)); }

    // The commands posted since the last call.
    std::vector<AudioCommand> posted()
    {
        std::vector<AudioCommand> out;
        // The end is read once, before the loop. With the modulo on the index, a batch that
        // crosses the end of the ring still comes out in posting order.
        for (const std::uint64_t end = audio->ring_write.load(); read < end; ++read)
            out.push_back(audio->ring[read % Audio::kRingSize]);
        return out;
    }
};

TEST(UiSoundRing, ACueStartsItsNextVoiceUnplaced)
{
    RingAudio ring;
    if (!ring.audio)
        GTEST_SKIP() << "no SDL audio";
    Ui ui;
    ui.audio = ring.audio.get();
    ui_play_sound(ui, 0, 12);
    ui_play_sound(ui, 0, 12);
    ui_play_sound(ui, 3, 1); // no bank in slot 3: refused, nothing posted
    const std::vector<AudioCommand> posted = ring.posted();
    ASSERT_EQ(posted.size(), 2u);
    for (std::size_t i = 0; i < posted.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(posted[i].kind, kStartVoice);
        EXPECT_EQ(posted[i].slot, 0);
        EXPECT_EQ(posted[i].cue, 12);
        EXPECT_EQ(posted[i].voice, 0);
        EXPECT_EQ(posted[i].value, 0) << "not looped";
        // The cue has a single voice, so both starts land on voice 0, and the tags 1 and 2 tell
        // them apart.
        EXPECT_EQ(posted[i].tag, std::int32_t(i) + 1);
        EXPECT_EQ(posted[i].a[0], 0.0f);
    }
}

TEST(UiSoundRing, MusicStartsAtTheFullFractionWithoutAFade)
{
    RingAudio ring;
    if (!ring.audio)
        GTEST_SKIP() << "no SDL audio";
    qt_test::TempDir dir;
    // A stereo frame of 16-bit samples takes 4 bytes, so 441 frames at 44100 Hz make 10 ms of
    // sound.
    const std::string tone(4 * 441, '\x10');
    for (const char* name : {"a.wav", "b.wav"})
        qt_test::write_file(dir / name, wav_file_bytes(tone, 2, 44100, 16));
    // The track number indexes this table, and the empty entry 0 makes 1 and 2 the first usable
    // tracks.
    ring.audio->music_files = {"", (dir / "a.wav").string(), (dir / "b.wav").string()};
    // Starts away from 1.0, so the later check shows that playing a track sets the fraction.
    ring.audio->music_volume_fraction = 0.5f;
    Ui ui;
    ui.audio = ring.audio.get();

    ui_play_music(ui, 1, true);
    EXPECT_EQ(ui_playing_music(ui), 1);
    EXPECT_EQ(ring.audio->music_volume_fraction, 1.0f);
    std::vector<AudioCommand> posted = ring.posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].kind, kMusicHalt);
    EXPECT_EQ(posted[0].slot, 0);
    EXPECT_EQ(posted[1].kind, kMusicStart);
    EXPECT_EQ(posted[1].slot, 0);
    // A start command carries its fade time in a[1], a fade-out in a[0].
    EXPECT_EQ(posted[1].a[1], 0.0f) << "no fade in";
    EXPECT_GT(posted[1].tag, 0);

    // The next track fades the first out at once and takes the other stream.
    ui_play_music(ui, 2, false);
    EXPECT_EQ(ui_playing_music(ui), 2);
    posted = ring.posted();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].kind, kMusicFadeOut);
    EXPECT_EQ(posted[0].slot, 0);
    EXPECT_EQ(posted[0].a[0], 0.0f);
    EXPECT_EQ(posted[1].kind, kMusicHalt);
    EXPECT_EQ(posted[1].slot, 1);
    EXPECT_EQ(posted[2].kind, kMusicStart);
    EXPECT_EQ(posted[2].slot, 1);

    ui_stop_music(ui);
    EXPECT_EQ(ui_playing_music(ui), -1);
    posted = ring.posted();
    // Stopping posts only the fade-out of the stream in use, here 1, with no halt after it.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].kind, kMusicFadeOut);
    EXPECT_EQ(posted[0].slot, 1);
    EXPECT_EQ(posted[0].a[0], 0.0f);

    // A track the music table lacks starts nothing.
    ui_play_music(ui, 9, true);
    EXPECT_TRUE(ring.posted().empty());
    EXPECT_EQ(ui_playing_music(ui), -1);
}

// The slide's sound plays on the update where the row is one tick old: at cadence 60 once, at
// cadence 30 never, since the tick then moves by two.
TEST(UiSoundRing, TheSlideSoundAtCadenceSixtyAndNotThirty)
{
    struct Case {
        std::int32_t cadence;
        std::size_t sounds;
    };
    for (const Case c : {Case{60, 1}, Case{30, 0}}) {
        SCOPED_TRACE(c.cadence);
        RingAudio ring;
        Ui ui;
        ui.audio = ring.audio.get();
        ui.cadence = c.cadence;
        SlideRow row;
        const std::int32_t start[] = {300};
        slide_row_init(row, 1, start);
        const std::int32_t targets[] = {200};
        ui.tick = 40;
        // With the start at tick 40, cadence 60 draws at 40, 41, 42 and meets age one at 41;
        // cadence 30 draws at 40, 42, 44 and steps over it.
        row.start = ui.tick;
        for (int update = 0; update < 12; ++update) {
            ui_draw_slide_row(ui, row, 1, 10, 5, 40, targets, nullptr);
            ui.tick += ui_cadence_ticks(ui.cadence);
        }
        // The Ui records its cues even without audio, so this check comes before the one on the
        // ring.
        ASSERT_EQ(ui.cues.size(), c.sounds);
        if (c.sounds != 0) {
            EXPECT_EQ(ui.cues[0].bank, 0);
            EXPECT_EQ(ui.cues[0].cue, 44);
        }
        // A skip would leave the test and lose the second cadence, so only the ring check is
        // passed over.
        if (!ring.audio)
            continue;
        const std::vector<AudioCommand> posted = ring.posted();
        ASSERT_EQ(posted.size(), c.sounds);
        if (c.sounds != 0) {
            EXPECT_EQ(posted[0].kind, kStartVoice);
            EXPECT_EQ(posted[0].cue, 44);
        }
    }
}

} // namespace
